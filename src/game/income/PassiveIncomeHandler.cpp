#include "game/income/PassiveIncomeHandler.h"

#include "engine/ui/Button.h"
#include "game/settings/SoundsControllerUI.h"

namespace gloop {

void PassiveIncomeHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  if (_windowObjects.empty()) _windowObjects.resize(1);
  v("PassiveIncomeMenuObject", _windowObjects[0]);
  v("BlockBackGroundImage", _blocker);
  v("CloseWindowButton", _closeButton);
  v("OpenWindowButton", _openButton);
  v("_anotherWindowsForDisable", _anotherWindowsForDisable);
}

}  // namespace gloop
