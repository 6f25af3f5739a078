/*
 * Lists the property slots for data loading, starts the assigned properties among those Init
 * names, and turns a property's float into a whole number for the integer getters.
 */
#include "game/progression/PlayerDataClassInGame.h"

#include <cmath>
#include <limits>

namespace gloop {

void PlayerDataClassInGame::VisitFields(FieldVisitor& v) {
  v("Damage", Damage);
  v("Speed", Speed);
  v("HitPoints", HitPoints);
  v("TentaclesAmount", TentaclesAmount);
  v("CatchRadius", CatchRadius);
  v("Cargo", Cargo);
  v("CritChance", CritChance);
  v("GroupAttack", GroupAttack);
  v("MinionDamage", MinionDamage);
  v("MinionCargo", MinionCargo);
  v("FarmingMinionAmount", FarmingMinionAmount);
  v("CourierMinionAmount", CourierMinionAmount);
  v("RewardIncome", RewardIncome);
  v("RewardMiltiplierOnMultiplier", RewardMiltiplierOnMultiplier);
  v("Armor", Armor);
  v("SlowEnemy", SlowEnemy);
  v("HitPointsRegen", HitPointsRegen);
}

void PlayerDataClassInGame::Init(Engine& engine) {
  for (AssetRef<PlayerProperty>* slot : {&Damage, &Speed, &HitPoints, &TentaclesAmount, &CatchRadius, &Cargo, &MinionDamage,
                                         &MinionCargo, &FarmingMinionAmount, &CourierMinionAmount, &RewardIncome, &Armor,
                                         &HitPointsRegen})
    if (*slot) (*slot)->Init(engine);
}

int32_t PlayerDataClassInGame::Whole(const AssetRef<PlayerProperty>& p) {
  float v = std::trunc(Value(p));
  // NaN fails both range tests below, so it has to be caught before them.
  if (std::isnan(v)) return 0;
  // Converting an out-of-range float to an integer is undefined, so the ends are tested before the
  // cast. The largest int32_t becomes 2147483648 as a float, hence >= rather than >. For example,
  // 2.9 gives 2 and 3e9 gives 2147483647.
  if (v <= float(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (v >= float(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(v);
}

}  // namespace gloop
