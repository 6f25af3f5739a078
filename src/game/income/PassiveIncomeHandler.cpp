/*
 * Binds the window's single object to its data field, making room for the entry before it is
 * visited.
 */
#include "game/income/PassiveIncomeHandler.h"

namespace gloop {

void PassiveIncomeHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  _windowObjects.resize(1);
  v("PassiveIncomeMenuObject", _windowObjects[0]);
}

}  // namespace gloop
