// What the player did this frame: the on-screen joystick, taps and keys, fed by a backend or a script.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace gloop {

// The on-screen stick while a finger or the mouse holds it, in canvas pixels, for drawing.
struct TouchStick {
  bool active = false;
  glm::vec2 centre{0.0f};
  glm::vec2 knob{0.0f};
  float radius = 0.0f;
};

class Input {
 public:
  // The joystick's horizontal and vertical values, each held in [-1, 1].
  float Horizontal() const { return _joystick.x; }
  float Vertical() const { return _joystick.y; }
  glm::vec2 Joystick() const { return _joystick; }
  void SetJoystick(glm::vec2 value);

  const TouchStick& Stick() const { return _stick; }
  void SetStick(const TouchStick& stick) { _stick = stick; }

  // Taps in canvas pixels (origin bottom-left), gone after the frame that saw them.
  const std::vector<glm::vec2>& Taps() const { return _taps; }
  void AddTap(glm::vec2 position) { _taps.push_back(position); }

  // Keys by name ("1", "F5", "Space"...): down for the frame they went down, held until released.
  bool GetKeyDown(const std::string& key) const { return Has(_down, key); }
  bool GetKey(const std::string& key) const { return Has(_held, key); }
  void PressKey(const std::string& key);
  void ReleaseKey(const std::string& key);

  // Called by the loop once a frame has seen this frame's events.
  void EndFrame() {
    _taps.clear();
    _down.clear();
  }

 private:
  static bool Has(const std::vector<std::string>& list, const std::string& key);
  glm::vec2 _joystick{0.0f};
  TouchStick _stick;
  std::vector<glm::vec2> _taps;
  std::vector<std::string> _down, _held;
};

}  // namespace gloop
