#include "game/enemies/EnemyTypeData.h"

#include "game/enemies/EnemySO.h"

namespace gloop {

EnemyTypeData::EnemyTypeData(const EnemySO& kind)
    : Key(kind.Key),
      Damage(kind.Damage),
      Speed(kind.Speed),
      MaxHealth(kind.MaxHealth),
      ExpGain(kind.ExpGain),
      Weight(kind.Weight),
      CountEnemies(kind.CountEnemies),
      SpawnTime(kind.SpawnTime),
      ExpiringAll(kind.ExpiringAll),
      LazyRunaway(kind.LazyRunaway),
      Transactions(kind.Transactions) {}

}  // namespace gloop
