// One enemy kind: the template spawners copy and the numbers its enemies take at Init.
#pragma once

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "game/core/Transaction.h"

namespace gloop {

struct EnemyTypeData;

class EnemySO : public Asset {
  GLOOP_ASSET(EnemySO)
 public:
  // Carries an AIController.
  TemplateRef EnemyTemplate;
  // What one enemy yields when eaten, before the player's multipliers.
  std::vector<Transaction> Transactions;
  // Names the kind in save keys, quests and remote overrides.
  std::string Key;
  float Damage = 0.0f;
  float MaxHealth = 0.0f;
  // Distance units per second.
  float Speed = 0.0f;
  float ExpGain = 0.0f;
  // Cargo weight of one.
  float Weight = 0.0f;
  // How many of this kind a zone spawner creates (rounded, halves to even).
  float CountEnemies = 0.0f;
  // Seconds between a zone's spawns.
  float SpawnTime = 0.0f;
  // The zone refills only once all its enemies are eaten.
  bool ExpiringAll = false;
  // Fleeing alternates with walking tick by tick.
  bool LazyRunaway = false;

  void VisitFields(FieldVisitor& v) override;

  void Init() {}
  // The remote record's numbers, flags and yield replace this kind's; Key and EnemyTemplate stay.
  void SetNewScales(const EnemyTypeData& data);
};

}  // namespace gloop
