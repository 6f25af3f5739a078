// Scripted player input for headless runs: JSON lines, each at a time in seconds since the run began.
//   {"t": 1.5, "joystick": [0.0, 1.0]}     hold the joystick there until the next joystick line
//   {"t": 2.0, "key": "F5"}                 press a key for one frame
//   {"t": 2.5, "tap": [540, 960]}           tap the screen at canvas pixels
//   {"t": 3.0, "press": "Canvas/Interface/Stats/Open"}  press a UI element by its path
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace gloop {

class Input;

struct InputScriptLine {
  enum class Kind { Joystick, Key, Tap, Press };
  double time = 0.0;
  Kind kind = Kind::Joystick;
  glm::vec2 value{0.0f};
  std::string text;
};

class InputScript {
 public:
  // Reads the whole script; false with an error naming the line when anything is malformed.
  bool Parse(const std::string& text, std::string* error);
  bool Load(const std::string& path, std::string* error);

  // Feeds every line due by `now` into `input`; presses by path go to `press`, which says whether the
  // element could be pressed.
  void Feed(double now, Input& input, const std::function<bool(const std::string&)>& press);
  bool Finished() const { return _next >= _lines.size(); }
  const std::vector<InputScriptLine>& Lines() const { return _lines; }

 private:
  std::vector<InputScriptLine> _lines;
  size_t _next = 0;
};

}  // namespace gloop
