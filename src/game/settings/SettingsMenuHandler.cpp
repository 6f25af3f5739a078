/*
 * Binds the SettingsMenu field to the window's one object slot, sized first so that index 0
 * exists.
 */
#include "game/settings/SettingsMenuHandler.h"

namespace gloop {

void SettingsMenuHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  _windowObjects.resize(1);
  v("SettingsMenu", _windowObjects[0]);
}

}  // namespace gloop
