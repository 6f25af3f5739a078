/*
 * Keeps the connected SDL game controllers open, keyed by instance id, and sends rumble pulses to
 * one of them. Added and Removed maintain the map, and MakeRumble wraps this object as a
 * RumbleDevice that forwards to Rumble.
 */
#include "platform/desktop/SdlControllers.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"

namespace gloop {

namespace {

constexpr Uint32 kPulseMilliseconds = 60;

class ControllerRumble final : public RumbleDevice {
 public:
  explicit ControllerRumble(SdlControllers& controllers) : _controllers(controllers) {}
  void Rumble(float amplitude, float frequency) override { _controllers.Rumble(amplitude, frequency); }

 private:
  // Not owned: the SdlControllers must outlive the device MakeRumble returns.
  SdlControllers& _controllers;
};

}  // namespace

SdlControllers::SdlControllers() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

SdlControllers::~SdlControllers() {
  for (auto& [id, controller] : _open) SDL_GameControllerClose(controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Takes a device index, while Removed takes an instance id; the id is what stays with a controller
// as others come and go.
void SdlControllers::Added(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL counts repeated opens of one controller, so this close drops only the extra reference.
  if (_open.count(id)) {
    SDL_GameControllerClose(controller);
    return;
  }
  _open[id] = controller;
  const char* name = SDL_GameControllerName(controller);
  Log::Info(std::string("Controller connected: ") + (name ? name : "unnamed"));
}

void SdlControllers::Removed(int instanceId) {
  auto it = _open.find(instanceId);
  if (it == _open.end()) return;
  SDL_GameControllerClose(it->second);
  _open.erase(it);
}

std::unique_ptr<RumbleDevice> SdlControllers::MakeRumble() { return std::make_unique<ControllerRumble>(*this); }

void SdlControllers::Rumble(float amplitude, float frequency) {
  if (_open.empty()) return;
  // The heavy motor carries the low part of the pulse, the light one the high part.
  float a = std::clamp(amplitude, 0.0f, 1.0f), f = std::clamp(frequency, 0.0f, 1.0f);
  auto low = Uint16(a * (1.0f - f) * 0xFFFF), high = Uint16(a * f * 0xFFFF);
  // The map is ordered, so the lowest instance id gets the pulse.
  SDL_GameControllerRumble(_open.begin()->second, low, high, kPulseMilliseconds);
}

}  // namespace gloop
