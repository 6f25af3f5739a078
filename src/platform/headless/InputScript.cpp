#include "platform/headless/InputScript.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/JsonParse.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace gloop {

namespace {

constexpr size_t kMaxScriptBytes = 16u << 20;

bool ReadPair(const nlohmann::json& j, glm::vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  double x = j[0].get<double>(), y = j[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  out = {float(x), float(y)};
  return true;
}

}  // namespace

bool InputScript::Parse(const std::string& text, std::string* error) {
  std::vector<InputScriptLine> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  double last = 0.0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++number;
    if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string why;
    auto j = ParseJson(raw, &why);
    if (j.is_discarded()) return fail("not valid JSON: " + why);
    if (!j.is_object()) return fail("not a JSON object");
    if (!j.contains("t") || !j["t"].is_number()) return fail("needs a time \"t\" in seconds");
    InputScriptLine line;
    line.time = j["t"].get<double>();
    if (!std::isfinite(line.time) || line.time < 0) return fail("time must be a non-negative number");
    if (line.time < last) return fail("times must not go backwards");
    last = line.time;
    if (j.contains("joystick")) {
      line.kind = InputScriptLine::Kind::Joystick;
      if (!ReadPair(j["joystick"], line.value)) return fail("joystick wants [x, y]");
    } else if (j.contains("key")) {
      line.kind = InputScriptLine::Kind::Key;
      if (!j["key"].is_string() || j["key"].get<std::string>().empty()) return fail("key wants a name");
      line.text = j["key"].get<std::string>();
    } else if (j.contains("tap")) {
      line.kind = InputScriptLine::Kind::Tap;
      if (!ReadPair(j["tap"], line.value)) return fail("tap wants [x, y] in canvas pixels");
    } else if (j.contains("press")) {
      line.kind = InputScriptLine::Kind::Press;
      if (!j["press"].is_string() || j["press"].get<std::string>().empty()) return fail("press wants an element path");
      line.text = j["press"].get<std::string>();
    } else {
      return fail("needs one of joystick, key, tap, press");
    }
    lines.push_back(std::move(line));
  }
  _lines = std::move(lines);
  _next = 0;
  return true;
}

bool InputScript::Load(const std::string& path, std::string* error) {
  std::string text, readError;
  if (!ReadFile(path, &text, &readError, kMaxScriptBytes)) {
    if (error) *error = readError;
    return false;
  }
  std::string parseError;
  if (!Parse(text, &parseError)) {
    if (error) *error = path + ": " + parseError;
    return false;
  }
  return true;
}

void InputScript::Feed(double now, Input& input, const std::function<bool(const std::string&)>& press) {
  while (_next < _lines.size() && _lines[_next].time <= now + 1e-9) {
    const InputScriptLine& line = _lines[_next++];
    switch (line.kind) {
      case InputScriptLine::Kind::Joystick: input.SetJoystick(line.value); break;
      case InputScriptLine::Kind::Key:
        input.PressKey(line.text);
        input.ReleaseKey(line.text);  // down for this frame only
        break;
      case InputScriptLine::Kind::Tap: input.AddTap(line.value); break;
      case InputScriptLine::Kind::Press:
        if (!press || !press(line.text)) Log::Warning("Script: could not press '" + line.text + "'");
        break;
    }
  }
}

}  // namespace gloop
