// An on/off switch (vibration, frame-rate cap), with an optional mark shown while it is on.
#pragma once

#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/ui/Selectable.h"

namespace gloop {

class GameObject;

class Toggle : public Selectable {
  GLOOP_COMPONENT(Toggle)
 public:
  bool IsOn() const { return _isOn; }
  // Raises OnValueChanged only when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // Flips the switch when interactable.
  bool OnTap(glm::vec2) override;

  // An object whose graphics are enabled exactly while the switch is on (the tick, the knob's lit side).
  void SetCheckmark(GameObject* object);

  Event<bool> OnValueChanged;

  void Awake() override { RefreshCheckmark(); }
  void VisitFields(FieldVisitor& v) override;

 private:
  void RefreshCheckmark();
  bool _isOn = true;
  ObjectRef _checkmark;
};

}  // namespace gloop
