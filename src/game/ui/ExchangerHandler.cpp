/*
 * Binds the exchanger window's fields and has the linked initializer build the cards when the
 * window is initialized.
 */
#include "game/ui/ExchangerHandler.h"

#include "game/ui/ExchangerInitializer.h"

namespace gloop {

void ExchangerHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  // The slot must exist before its element is bound below.
  _windowObjects.resize(1);
  v("ExchangerMenu", _windowObjects[0]);
  v("ExchangerInitializer", ExchangerInitializer);
}

void ExchangerHandler::OnInitialize() {
  if (auto* cards = ExchangerInitializer.Get()) cards->Initialize();
}

}  // namespace gloop
