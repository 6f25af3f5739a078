/*
 * Turns each button press into one step of the language drop-down, counted from the drop-down's
 * own value.
 */
#include "game/settings/LanguageHandler.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"

namespace gloop {

void LanguageHandler::VisitFields(FieldVisitor& v) {
  v("_dropdown", _dropdown);
  v("_switchButton", _switchButton);
}

void LanguageHandler::Awake() {
  if (Button* button = _switchButton.Get()) _pressed = button->OnClick.Subscribe([this] { SwitchLanguage(); });
}

void LanguageHandler::SwitchLanguage() {
  Dropdown* list = _dropdown.Get();
  if (!list) return;
  // _countLanguage is the last index, so 0 gives 1, 1 gives 2, and 2 wraps to 0.
  _currentLanguageIndex = list->Value() >= _countLanguage ? 0 : list->Value() + 1;
  list->SetValue(_currentLanguageIndex);
}

}  // namespace gloop
