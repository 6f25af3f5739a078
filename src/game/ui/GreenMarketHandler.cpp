/*
 * Binds the menu object as the window's single switched object.
 */
#include "game/ui/GreenMarketHandler.h"

namespace gloop {

void GreenMarketHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  _windowObjects.resize(1);
  v("GreenMarketMenuObject", _windowObjects[0]);
}

}  // namespace gloop
