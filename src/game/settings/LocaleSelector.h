// Applies the chosen language: the first-run choice from the device, the drop-down, "LocaleKey".
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Routine.h"

namespace gloop {

class Dropdown;
class Engine;

class LocaleSelector : public Component {
  GLOOP_COMPONENT(LocaleSelector)
 public:
  static constexpr std::string_view kLocaleKey = "LocaleKey";

  // LocaleSelector.ChangeLanguageHandler: raised once a new language has been applied.
  static Event<>& ChangeLanguageHandler(Engine& engine);

  // The drop-down's change handler: starts a language change unless one is in progress.
  void ChangeLocale(int index);
  bool ChangeInProgress() const { return active; }

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  // A change cut short by disabling (its routine stops) must not block every later one.
  void OnDisable() override { active = false; }
  void OnDestroy() override { _dropdownChanged.Reset(); }

 private:
  Routine SetLocale(int index);

  Ref<Dropdown> dropdown;
  bool active = false;
  Connection _dropdownChanged;
};

}  // namespace gloop
