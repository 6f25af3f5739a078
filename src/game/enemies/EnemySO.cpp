#include "game/enemies/EnemySO.h"

#include "game/enemies/EnemyTypeData.h"

namespace gloop {

void EnemySO::VisitFields(FieldVisitor& v) {
  v("EnemyTemplate", EnemyTemplate);
  v("Transactions", Transactions);
  v("Key", Key);
  v("Damage", Damage);
  v("MaxHealth", MaxHealth);
  v("Speed", Speed);
  v("ExpGain", ExpGain);
  v("Weight", Weight);
  v("CountEnemies", CountEnemies);
  v("SpawnTime", SpawnTime);
  v("ExpiringAll", ExpiringAll);
  v("LazyRunaway", LazyRunaway);
}

void EnemySO::SetNewScales(const EnemyTypeData& data) {
  Damage = data.Damage;
  MaxHealth = data.MaxHealth;
  Speed = data.Speed;
  ExpGain = data.ExpGain;
  Transactions = data.Transactions;
  Weight = data.Weight;
  CountEnemies = data.CountEnemies;
  SpawnTime = data.SpawnTime;
  ExpiringAll = data.ExpiringAll;
  LazyRunaway = data.LazyRunaway;
}

}  // namespace gloop
