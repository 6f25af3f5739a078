/*
 * Passes the window's two moments on to its rows: set-up builds them, and each showing only
 * rewrites their values.
 */
#include "game/ui/StatsHandler.h"

#include "game/ui/StatsInitializer.h"

namespace gloop {

void StatsHandler::VisitFields(FieldVisitor& v) {
  VisitWindowFields(v);
  // Slot 0 must exist before it is bound below.
  _windowObjects.resize(1);
  v("StatsMenu", _windowObjects[0]);
  v("StatsInitializer", StatsInitializer);
}

void StatsHandler::OnInitialize() {
  if (auto* rows = StatsInitializer.Get()) rows->Initialize();
}

void StatsHandler::OnShown() {
  if (auto* rows = StatsInitializer.Get()) rows->UpdateValues();
}

}  // namespace gloop
