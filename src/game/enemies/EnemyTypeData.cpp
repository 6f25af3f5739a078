/*
 * Builds a record from a kind's Key and its EnemyNumbers part.
 */
#include "game/enemies/EnemyTypeData.h"

#include "game/enemies/EnemySO.h"

namespace gloop {

EnemyTypeData::EnemyTypeData(const EnemySO& kind) : EnemyNumbers(kind), Key(kind.Key) {}

}  // namespace gloop
