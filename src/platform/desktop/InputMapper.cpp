#include "platform/desktop/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace gloop {

namespace {

// Which way each steering key pushes the stick.
glm::vec2 SteerDirection(const std::string& key) {
  if (key == "W" || key == "Up") return {0.0f, 1.0f};
  if (key == "S" || key == "Down") return {0.0f, -1.0f};
  if (key == "A" || key == "Left") return {-1.0f, 0.0f};
  if (key == "D" || key == "Right") return {1.0f, 0.0f};
  return {0.0f, 0.0f};
}

// Longer than 1 only on a diagonal; the slime must not run faster there than straight on.
glm::vec2 WithinCircle(glm::vec2 v) {
  float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}

// How far the list can travel along each axis: content longer than its viewport.
glm::vec2 ScrollSlack(const ScrollRect& scroll) {
  GameObject* content = scroll.Content();
  RectTransform* box = content ? content->GetComponent<RectTransform>() : nullptr;
  GameObject* viewport = scroll.Viewport();
  if (!box || !viewport) return glm::vec2(0.0f);
  return box->Rect().size - UiSpaceOf(*viewport).CanvasRect().size;
}

// Moves the list as if its content were pushed by `canvasDelta`.
void ScrollBy(ScrollRect& scroll, glm::vec2 canvasDelta) {
  glm::vec2 slack = ScrollSlack(scroll);
  glm::vec2 position = scroll.NormalizedPosition();
  for (int i = 0; i < 2; ++i)
    if (slack[i] > 0.0f && (i == 0 ? scroll.Horizontal() : scroll.Vertical())) position[i] -= canvasDelta[i] / slack[i];
  scroll.SetNormalizedPosition(position);
}

ScrollRect* ScrollAbove(GameObject* element) { return element ? element->GetComponentInParent<ScrollRect>() : nullptr; }

// The interface may mark where the stick may start with an element named "JoystickArea"; without
// one the whole screen outside the interface steers.
bool InJoystickArea(const Scene& scene, glm::vec2 canvasPoint) {
  GameObject* area = scene.FindByName("JoystickArea");
  RectTransform* rect = area ? area->GetComponent<RectTransform>() : nullptr;
  return !rect || rect->ContainsCanvasPoint(canvasPoint);
}

}  // namespace

float ScreenMapping::Scale() const {
  float shortSide = std::min(windowSize.x, windowSize.y);
  return shortSide > 0.0f ? kShortSide / shortSide : 1.0f;
}

glm::vec2 ScreenMapping::ToCanvas(glm::vec2 p) const { return glm::vec2(p.x, windowSize.y - p.y) * Scale(); }

void InputMapper::KeyDown(const std::string& key, Input& input) {
  if (SteerDirection(key) != glm::vec2(0.0f)) {
    _steerKeys.insert(key);
    return;
  }
  if (_def.devKeys) input.PressKey(key);
}

void InputMapper::KeyUp(const std::string& key, Input& input) {
  if (_steerKeys.erase(key)) return;
  if (_def.devKeys) input.ReleaseKey(key);
}

glm::vec2 InputMapper::KeyboardStick() const {
  glm::vec2 sum{0.0f};
  for (const std::string& key : _steerKeys) sum += SteerDirection(key);
  // W with Up counts once: each axis is a direction, not a speed.
  return WithinCircle(glm::clamp(sum, glm::vec2(-1.0f), glm::vec2(1.0f)));
}

void InputMapper::PointerDown(int pointer, glm::vec2 windowPoint, Scene& scene, Input&) {
  glm::vec2 p = _screen.ToCanvas(windowPoint);
  Press press;
  press.start = press.last = p;
  UiHit hit = RaycastUi(scene, p);
  press.overUi = hit.element != nullptr;
  if (press.overUi) {
    if (auto* slider = dynamic_cast<Slider*>(hit.control)) press.slider = slider->Id();
    if (ScrollRect* scroll = ScrollAbove(hit.element)) press.scroll = scroll->Id();
  } else if (_stickPointer < 0 && InJoystickArea(scene, p)) {
    // The stick appears under the finger, so the player never has to find it.
    _stickPointer = pointer;
    _stickCentre = _stickKnob = p;
  }
  _presses[pointer] = press;
}

void InputMapper::StickFollow(glm::vec2 p) {
  _stickKnob = p;
  glm::vec2 offset = p - _stickCentre;
  float length = glm::length(offset);
  // A finger that runs past the rim drags the stick along, so turning back answers at once.
  if (length > _def.stickRadius) _stickCentre = p - offset * (_def.stickRadius / length);
}

void InputMapper::PointerMove(int pointer, glm::vec2 windowPoint, Scene& scene, Input&) {
  auto it = _presses.find(pointer);
  if (it == _presses.end()) return;
  Press& press = it->second;
  glm::vec2 p = _screen.ToCanvas(windowPoint);
  if (glm::length(p - press.start) > _def.tapSlop) press.dragged = true;
  if (pointer == _stickPointer) {
    StickFollow(p);
  } else if (press.overUi) {
    if (auto* slider = dynamic_cast<Slider*>(scene.Resolve(press.slider))) {
      slider->OnTap(p);
    } else if (auto* scroll = dynamic_cast<ScrollRect*>(scene.Resolve(press.scroll)); scroll && press.dragged) {
      ScrollBy(*scroll, p - press.last);
    }
  }
  press.last = p;
}

void InputMapper::PointerUp(int pointer, glm::vec2 windowPoint, Scene& scene, Input& input) {
  auto it = _presses.find(pointer);
  if (it == _presses.end()) return;
  PointerMove(pointer, windowPoint, scene, input);
  Press press = it->second;
  _presses.erase(pointer);
  if (pointer == _stickPointer) _stickPointer = -1;
  // A press that stayed put is a tap: on the interface it presses what is there, anywhere else the
  // game looks into the world under it (a side-event parcel). A slider already followed the drag; a
  // scroll must not also press the card it ended on; a stick that steered is no tap.
  if (!press.dragged) input.AddTap(_screen.ToCanvas(windowPoint));
}

void InputMapper::Wheel(glm::vec2 windowPoint, glm::vec2 notches, Scene& scene) {
  UiHit hit = RaycastUi(scene, _screen.ToCanvas(windowPoint));
  // Wheel away from the player shows what is above: the content moves down.
  if (ScrollRect* scroll = ScrollAbove(hit.element)) ScrollBy(*scroll, -notches * _def.wheelStep);
}

void InputMapper::ControllerButton(const std::string& button, bool down, Input& input) {
  // The pad steers like the arrows; the face buttons reach the game under their own names.
  static const std::map<std::string, std::string> kPad = {
      {"dpup", "Up"}, {"dpdown", "Down"}, {"dpleft", "Left"}, {"dpright", "Right"}};
  auto pad = kPad.find(button);
  if (pad != kPad.end()) {
    if (down)
      _steerKeys.insert(pad->second);
    else
      _steerKeys.erase(pad->second);
    return;
  }
  std::string key = "Gamepad " + button;
  if (down)
    input.PressKey(key);
  else
    input.ReleaseKey(key);
}

void InputMapper::Apply(Input& input) {
  glm::vec2 value{0.0f};
  bool active = true;
  if (_stickPointer >= 0) {
    value = (_stickKnob - _stickCentre) / _def.stickRadius;
  } else if (glm::length(_controllerStick) > _def.controllerDeadZone) {
    value = WithinCircle(_controllerStick);
  } else if (!_steerKeys.empty()) {
    value = KeyboardStick();
  } else {
    active = false;
  }
  input.SetStick(TouchStick{_stickPointer >= 0, _stickCentre, _stickKnob, _def.stickRadius});
  if (active) {
    input.SetJoystick(WithinCircle(value));
    _wroteJoystick = true;
  } else if (_wroteJoystick) {
    input.SetJoystick(glm::vec2(0.0f));  // let go: the slime stops once
    _wroteJoystick = false;
  }
}

void InputMapper::ShowScriptedStick(const Scene& scene, Input& input) const {
  glm::vec2 value = input.Joystick();
  bool mine = _stickPointer >= 0 || glm::length(_controllerStick) > _def.controllerDeadZone || !_steerKeys.empty();
  if (mine || glm::length(value) < 1e-3f) return;
  glm::vec2 rest = _screen.CanvasSize() * glm::vec2(0.5f, 0.2f);
  if (GameObject* area = scene.FindByName("JoystickArea"))
    if (GameObject* knob = area->FindChild("Knob"); knob && knob->GetComponent<RectTransform>())
      rest = UiSpaceOf(*knob).CanvasRect().Center();
  input.SetStick(TouchStick{true, rest, rest + value * _def.stickRadius, _def.stickRadius});
}

void InputMapper::ReleaseAll(Input& input) {
  _steerKeys.clear();
  _presses.clear();
  _stickPointer = -1;
  _controllerStick = glm::vec2(0.0f);
  Apply(input);
}

}  // namespace gloop
