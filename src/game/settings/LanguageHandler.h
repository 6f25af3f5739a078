// The language button of the settings window: each press picks the next language in turn.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class Button;
class Dropdown;

class LanguageHandler : public Component {
  GLOOP_COMPONENT(LanguageHandler)
 public:
  // The highest language index.
  static constexpr int32_t _countLanguage = 2;

  // 0, 1, 2, 0, ... through the drop-down, whose change applies the language.
  void SwitchLanguage();

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override { _pressed.Reset(); }

 private:
  Ref<Dropdown> _dropdown;
  Ref<Button> _switchButton;
  int32_t _currentLanguageIndex = 0;
  Connection _pressed;
};

}  // namespace gloop
