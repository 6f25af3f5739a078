// The numbers of one enemy kind: what its asset authors, what a remote record replaces them with and
// what each enemy of the kind takes when it is initialised. Listed once, so the four stay alike.
#pragma once

#include <vector>

#include "engine/Fields.h"
#include "game/core/Transaction.h"

namespace gloop {

struct EnemyNumbers {
  float Damage = 0.0f;
  // Distance units per second.
  float Speed = 0.0f;
  float MaxHealth = 0.0f;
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
  // What one enemy yields when eaten, before the player's multipliers.
  std::vector<Transaction> Transactions;

  void VisitFields(FieldVisitor& v);
};

}  // namespace gloop
