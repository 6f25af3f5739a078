/*
 * Keeps a chosen index inside the option list and the caption in step with it. The value setters
 * share Store, which clamps, stores and refreshes the caption before it raises the event, so
 * listeners see the finished state. Whether the list is open is a separate flag with its own
 * event. Taps and Select are refused while the control is not interactable; the setters do not
 * check this.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"

namespace gloop {

int Dropdown::Clamp(int index) const {
  // With no options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (_options.empty()) return 0;
  return std::clamp(index, 0, int(_options.size()) - 1);
}

void Dropdown::Store(int index, bool notify) {
  int clamped = Clamp(index);
  // Compared after clamping: with three options and a value of 2, asking for 9 also gives 2 and
  // raises nothing.
  if (clamped == _value) return;
  _value = clamped;
  RefreshShownValue();
  if (notify) OnValueChanged.Raise(_value);
}

void Dropdown::SetValue(int index) { Store(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Store(index, false); }

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  _options.insert(_options.end(), options.begin(), options.end());
  // The value stays the same, but the first options added to an empty list give index 0 a text to
  // show.
  RefreshShownValue();
}

void Dropdown::AddOption(std::string option) {
  _options.push_back(std::move(option));
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  _options.clear();
  _value = 0;
  RefreshShownValue();
}

std::string Dropdown::ShownText() const { return _options.empty() ? std::string() : _options[size_t(_value)]; }

void Dropdown::Show() {
  if (_expanded) return;
  _expanded = true;
  OnExpandedChanged.Raise(true);
}

void Dropdown::Hide() {
  if (!_expanded) return;
  _expanded = false;
  OnExpandedChanged.Raise(false);
}

bool Dropdown::Select(int index) {
  if (!IsInteractable()) return false;
  // The value is set before the list closes, so OnValueChanged listeners run while an open list
  // still reads as expanded.
  SetValue(index);
  Hide();
  return true;
}

bool Dropdown::OnTap(glm::vec2) {
  if (!IsInteractable()) return false;
  if (_expanded)
    Hide();
  else
    Show();
  return true;
}

void Dropdown::SetCaptionText(GameObject* object) {
  // Only the id is kept, and each refresh looks the object up again in the scene.
  _captionText.id = object ? object->Id() : ObjectId{};
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (GameObject* caption = _captionText.Get(scene()))
    if (Text* text = caption->GetComponent<Text>()) text->SetText(ShownText());
}

void Dropdown::Awake() {
  _value = Clamp(_value);
  RefreshShownValue();
}

void Dropdown::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v("options", _options);
  v("value", _value);
  v("captionText", _captionText);
  // The options are visited first, so the loaded index is checked against the loaded list.
  if (v.Loading()) _value = Clamp(_value);
}

}  // namespace gloop
