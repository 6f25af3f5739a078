/*
 * Turns a text of JSON lines into a list of timed input actions and plays them back as the clock
 * advances. Load reads a file and hands it to Parse, which builds the whole list aside and swaps
 * it in only when every line was accepted. Feed then walks that list with one cursor, _next, which
 * Parse puts back to the start. Because Parse insists on times that do not go backwards, Feed can
 * stop at the first line that is not due yet.
 */
#include "platform/headless/InputScript.h"

#include <sstream>

#include "engine/Fields.h"
#include "engine/FieldsJson.h"
#include "engine/Files.h"
#include "engine/JsonParse.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace gloop {

namespace {

// 16 times 2^20, so 16777216 bytes; Load passes it to ReadFile as the size limit.
constexpr size_t kMaxScriptBytes = 16u << 20;

// One line of a script as written; which of the four actions it is comes from the member it has.
struct ScriptLineFields {
  // The negative default lies outside the accepted range, so it cannot pass for a time that was
  // given.
  double t = -1.0;
  glm::vec2 joystick{0.0f};
  std::string key;
  glm::vec2 tap{0.0f};
  std::string press;

  void VisitFields(FieldVisitor& v) {
    v("t", t);
    v("joystick", joystick);
    v("key", key);
    v("tap", tap);
    v("press", press);
  }
};

}  // namespace

// On failure the script loaded before and its cursor stay as they were, since both are assigned
// only after the last line.
bool InputScript::Parse(const std::string& text, std::string* error) {
  std::vector<InputScriptLine> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  double last = 0.0;
  // Returns false so that callers can write return fail(...); the line number is the one current
  // at the call.
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    // Blank lines are counted too, so the number in an error matches the line in a text editor.
    ++number;
    if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string why;
    Json j = ParseJson(raw, &why);
    if (j.is_discarded()) return fail("not valid JSON: " + why);
    if (!j.is_object()) return fail("not a JSON object");
    ScriptLineFields fields;
    JsonFieldVisitor v(FieldMode::Load, j, nullptr, "Script line " + std::to_string(number));
    fields.VisitFields(v);
    v.ReportUnknownFields();
    if (v.ErrorCount() > 0) return fail("a value is not usable (see the warning above)");
    // Asks the JSON itself, because a missing time would otherwise show up as the default -1 and
    // get the less helpful message below.
    if (!j.contains("t")) return fail("needs a time \"t\" in seconds");
    if (fields.t < 0) return fail("time must be a non-negative number");
    // Equal times are allowed: 1.0, 1.0, 2.0 passes, while 1.0, 0.5 fails on its second line.
    if (fields.t < last) return fail("times must not go backwards");
    InputScriptLine line;
    line.time = last = fields.t;
    // Presence of the member picks the action, not its value, so a joystick at [0, 0] still counts
    // as a line that lets go. With several members the first in this chain wins and the others are
    // ignored.
    if (j.contains("joystick")) {
      line.kind = InputScriptLine::Kind::Joystick;
      line.value = fields.joystick;
    } else if (j.contains("key")) {
      line.kind = InputScriptLine::Kind::Key;
      if (fields.key.empty()) return fail("key wants a name");
      line.text = fields.key;
    } else if (j.contains("tap")) {
      line.kind = InputScriptLine::Kind::Tap;
      line.value = fields.tap;
    } else if (j.contains("press")) {
      line.kind = InputScriptLine::Kind::Press;
      if (fields.press.empty()) return fail("press wants an element path");
      line.text = fields.press;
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
  // The small tolerance absorbs rounding in the clock: at now = 0.7999999999999999 a line for 0.8
  // still plays in this frame. Several due lines play in one call, in file order.
  while (_next < _lines.size() && _lines[_next].time <= now + 1e-9) {
    // The cursor moves on before the action runs, so a press that fails is logged once and not
    // tried again.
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
