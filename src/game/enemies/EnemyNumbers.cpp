#include "game/enemies/EnemyNumbers.h"

namespace gloop {

namespace {
// An enemy needs some health to be caught and drained, and a zone some time between spawns.
constexpr double kAboveZero = 1e-3;
// A zone creates this many of one kind at most; more would stall the room.
constexpr double kMaxCountEnemies = 1000;
constexpr size_t kMaxYieldLines = 64;
}  // namespace

void EnemyNumbers::VisitFields(FieldVisitor& v) {
  v("Damage", Damage, AtLeast(0));
  v("Speed", Speed, InRange(0, 100));
  v("MaxHealth", MaxHealth, AtLeast(kAboveZero));
  v("ExpGain", ExpGain, AtLeast(0));
  v("Weight", Weight, AtLeast(0));
  v("CountEnemies", CountEnemies, InRange(0, kMaxCountEnemies));
  v("SpawnTime", SpawnTime, AtLeast(kAboveZero));
  v("ExpiringAll", ExpiringAll);
  v("LazyRunaway", LazyRunaway);
  v("Transactions", Transactions, ListLength(0, kMaxYieldLines));
}

}  // namespace gloop
