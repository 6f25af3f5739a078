// One enemy kind's numbers as the remote configuration's "Enemies" document carries them.
#pragma once

#include <string>
#include <vector>

#include "engine/Fields.h"
#include "game/core/Transaction.h"

namespace gloop {

class EnemySO;

struct EnemyTypeData {
  std::string Key;
  float Damage = 0.0f;
  float Speed = 0.0f;
  float MaxHealth = 0.0f;
  float ExpGain = 0.0f;
  float Weight = 0.0f;
  float CountEnemies = 0.0f;
  float SpawnTime = 0.0f;
  bool ExpiringAll = false;
  bool LazyRunaway = false;
  std::vector<Transaction> Transactions;

  EnemyTypeData() = default;
  // The kind's current numbers.
  explicit EnemyTypeData(const EnemySO& kind);

  void VisitFields(FieldVisitor& v) {
    v("Key", Key);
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
};

}  // namespace gloop
