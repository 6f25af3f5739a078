/*
 * Binds the player's window object to slot 0, created first by the resize.
 */
#include "game/ui/UpgradeMenuPlayerHandler.h"

namespace gloop {

void UpgradeMenuPlayerHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  _windowObjects.resize(1);
  v("UpgradeMenuPlayerObject", _windowObjects[0]);
}

}  // namespace gloop
