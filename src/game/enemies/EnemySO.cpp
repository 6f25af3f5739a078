/*
 * Visits a kind's own fields followed by its shared numbers, and swaps those numbers in one
 * assignment.
 */
#include "game/enemies/EnemySO.h"

#include "game/enemies/EnemyTypeData.h"

namespace gloop {

void EnemySO::VisitFields(FieldVisitor& v) {
  v("EnemyTemplate", EnemyTemplate);
  v("Key", Key);
  EnemyNumbers::VisitFields(v);
}

// Assigning through the EnemyNumbers base copies that part alone.
void EnemySO::SetNewScales(const EnemyTypeData& data) { static_cast<EnemyNumbers&>(*this) = data; }

}  // namespace gloop
