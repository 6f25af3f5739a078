/*
 * Records stick and key changes for the frame's readers.
 */
#include "engine/Input.h"

#include <algorithm>

#include <glm/common.hpp>

namespace gloop {

// Each axis is clamped alone, so (1, 1) stays as it is, with length about 1.41.
void Input::SetJoystick(glm::vec2 value) { _joystick = glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f)); }

void Input::PressKey(const std::string& key) {
  // Held keys are listed once, however often pressed.
  if (!Has(_held, key)) _held.push_back(key);
  _down.push_back(key);
}

void Input::ReleaseKey(const std::string& key) {
  _held.erase(std::remove(_held.begin(), _held.end(), key), _held.end());
}

bool Input::Has(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace gloop
