/*
 * Refuses an upgrade once the level has reached MaxLevel; with both at 0, the line cannot be
 * raised at all.
 */
#include "game/progression/BlackMarketPropertyChild.h"

namespace gloop {

void BlackMarketPropertyChild::VisitFields(FieldVisitor& v) {
  PropertyChild::VisitFields(v);
  v("MaxLevel", MaxLevel, InRange(0, 1e6));
  v("RequiredEvoLevel", RequiredEvoLevel);
  v("IsLocked", IsLocked);
}

void BlackMarketPropertyChild::Upgrade(Engine& engine) {
  if (_level >= MaxLevel) return;
  PropertyChild::Upgrade(engine);
}

}  // namespace gloop
