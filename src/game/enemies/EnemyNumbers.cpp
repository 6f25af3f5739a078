#include "game/enemies/EnemyNumbers.h"

namespace gloop {

void EnemyNumbers::VisitFields(FieldVisitor& v) {
  v("Damage", Damage);
  v("Speed", Speed);
  v("MaxHealth", MaxHealth);
  v("ExpGain", ExpGain);
  v("Weight", Weight);
  v("CountEnemies", CountEnemies);
  v("SpawnTime", SpawnTime);
  v("ExpiringAll", ExpiringAll);
  v("LazyRunaway", LazyRunaway);
  v("Transactions", Transactions);
}

}  // namespace gloop
