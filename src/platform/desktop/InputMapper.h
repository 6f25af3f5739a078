// Turns what the player does at a desktop (keys, mouse, touch, a game controller) into the engine's
// input: joystick values, taps on the UI, scrolling, and the developer keys with --dev.
#pragma once

#include <map>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/Handle.h"

namespace gloop {

class Input;
class Scene;

struct InputMapperDef {
  // The stick's reach in canvas pixels: a finger this far from where it landed pushes fully.
  float stickRadius = 140.0f;
  // A press that moves less than this (canvas pixels) before it lifts is a tap, not a drag.
  float tapSlop = 24.0f;
  // Controller sticks rest a little off centre; inside this the slime stands still.
  float controllerDeadZone = 0.2f;
  // How far one wheel notch scrolls a list, in canvas pixels.
  float wheelStep = 120.0f;
  bool devKeys = false;
};

// The window seen as the game's canvas: the shorter side of the screen is the phone's 1080 pixels,
// so the layout keeps its proportions in any window.
struct ScreenMapping {
  static constexpr float kShortSide = 1080.0f;
  glm::vec2 windowSize{540.0f, 960.0f};

  float Scale() const;  // canvas pixels per window unit
  glm::vec2 CanvasSize() const { return windowSize * Scale(); }
  // Window units (origin top-left, y down) to canvas pixels (origin bottom-left, y up).
  glm::vec2 ToCanvas(glm::vec2 windowPoint) const;
};

class InputMapper {
 public:
  explicit InputMapper(const InputMapperDef& def = {}) : _def(def) {}

  void SetWindowSize(glm::vec2 size) { _screen.windowSize = size; }
  const ScreenMapping& Screen() const { return _screen; }

  // Keys by the engine's names ("W", "Left", "F5", "Space"). WASD and the arrows steer; every other
  // key reaches the game only with developer keys on.
  void KeyDown(const std::string& key, Input& input);
  void KeyUp(const std::string& key, Input& input);

  // Mouse (pointer 0) or fingers (their own ids), in window units. A press on the UI taps it on
  // release, drags a slider or scrolls the list under it; a press anywhere else (inside the
  // element named "JoystickArea" when the interface has one) is the joystick, which appears where
  // the press landed and follows it. Released where it landed, such a press is a tap on the world.
  void PointerDown(int pointer, glm::vec2 windowPoint, Scene& scene, Input& input);
  void PointerMove(int pointer, glm::vec2 windowPoint, Scene& scene, Input& input);
  void PointerUp(int pointer, glm::vec2 windowPoint, Scene& scene, Input& input);
  // Wheel notches, positive away from the player (towards the list's top).
  void Wheel(glm::vec2 windowPoint, glm::vec2 notches, Scene& scene);

  // A controller's left stick, each axis in [-1, 1] with y up, and its buttons by name.
  void ControllerStick(glm::vec2 value) { _controllerStick = value; }
  void ControllerButton(const std::string& button, bool down, Input& input);

  // Once a frame before the game steps: the joystick from whichever source is in use (a held
  // finger, then the controller, then the keys). While none is, the joystick is left as it is, so
  // a script can drive it.
  void Apply(Input& input);

  // After a script moved the joystick: while no finger, controller or key steers, the stick is
  // drawn as a finger holding it at its resting place (the "Knob" inside "JoystickArea").
  void ShowScriptedStick(const Scene& scene, Input& input) const;

  // A lost focus or a closed window: nothing stays held.
  void ReleaseAll(Input& input);

 private:
  struct Press {
    glm::vec2 start{0.0f}, last{0.0f};
    bool overUi = false;
    bool dragged = false;
    ComponentId slider, scroll;
  };
  glm::vec2 KeyboardStick() const;
  void StickFollow(glm::vec2 canvasPoint);

  InputMapperDef _def;
  ScreenMapping _screen;
  std::set<std::string> _steerKeys;
  std::map<int, Press> _presses;
  int _stickPointer = -1;
  glm::vec2 _stickCentre{0.0f}, _stickKnob{0.0f};
  glm::vec2 _controllerStick{0.0f};
  bool _wroteJoystick = false;
};

}  // namespace gloop
