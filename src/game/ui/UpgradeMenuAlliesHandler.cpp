/*
 * Binds the allies' window object to slot 0, created first by the resize.
 */
#include "game/ui/UpgradeMenuAlliesHandler.h"

namespace gloop {

void UpgradeMenuAlliesHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  _windowObjects.resize(1);
  v("UpgradeMenuAlliesObject", _windowObjects[0]);
}

}  // namespace gloop
