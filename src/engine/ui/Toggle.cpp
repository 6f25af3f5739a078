/*
 * Holds an on/off state and mirrors it onto the mark's graphics. A tap goes through SetIsOn, which
 * updates the state and the mark before raising the event, so listeners see both already changed.
 */
#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"

namespace gloop {

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  SetIsOnWithoutNotify(on);
  OnValueChanged.Raise(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  RefreshCheckmark();
}

bool Toggle::OnTap(glm::vec2) {
  if (!IsInteractable()) return false;
  SetIsOn(!_isOn);
  return true;
}

void Toggle::SetCheckmark(GameObject* object) {
  _checkmark.id = object ? object->Id() : ObjectId{};
  RefreshCheckmark();
}

void Toggle::RefreshCheckmark() {
  GameObject* mark = _checkmark.Get(scene());
  if (!mark) return;
  // Switches the graphic components, not the object, whose own active state is left alone.
  for (Graphic* g : mark->GetComponents<Graphic>()) g->SetEnabled(_isOn);
}

void Toggle::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v("isOn", _isOn);
  v("checkmark", _checkmark);
}

}  // namespace gloop
