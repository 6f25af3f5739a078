#include "game/settings/SettingsMenuHandler.h"

#include "engine/ui/Button.h"
#include "game/settings/SoundsControllerUI.h"

namespace gloop {

void SettingsMenuHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  if (_windowObjects.empty()) _windowObjects.resize(1);
  v("SettingsMenu", _windowObjects[0]);
  v("BlockBackGroundImage", _blocker);
  v("CloseWindowButton", _closeButton);
  v("OpenWindowButton", _openButton);
  v("_anotherWindowsForDisable", _anotherWindowsForDisable);
}

}  // namespace gloop
