// The slime's set of upgradable statistics, one property asset per slot.
#pragma once

#include <cstdint>

#include "engine/Fields.h"
#include "game/progression/PlayerProperty.h"

namespace gloop {

class Engine;

struct PlayerDataClassInGame {
  AssetRef<PlayerProperty> Damage, Speed, HitPoints, TentaclesAmount, CatchRadius, Cargo, CritChance, GroupAttack,
      MinionDamage, MinionCargo, FarmingMinionAmount, CourierMinionAmount, RewardIncome, RewardMiltiplierOnMultiplier,
      Armor, SlowEnemy, HitPointsRegen;

  void VisitFields(FieldVisitor& v);

  // Once, when the slime is created: 13 of the 17 properties. CritChance, GroupAttack,
  // RewardMiltiplierOnMultiplier and SlowEnemy keep the value they were last recomputed to.
  void Init(Engine& engine);

  // The stored value of each slot; an empty slot reads 0.
  float GetDamage() const { return Value(Damage); }
  float GetSpeed() const { return Value(Speed); }
  float GetHitPoints() const { return Value(HitPoints); }
  int32_t GetAmountOfTentacles() const { return Whole(TentaclesAmount); }
  float GetCatchRadius() const { return Value(CatchRadius); }
  float GetCargoValue() const { return Value(Cargo); }
  float GetHitPointsRegen() const { return Value(HitPointsRegen); }
  int32_t GetCritChance() const { return Whole(CritChance); }
  int32_t GetGroupAttack() const { return Whole(GroupAttack); }
  int32_t GetArmor() const { return Whole(Armor); }

 private:
  static float Value(const AssetRef<PlayerProperty>& p) { return p ? p->GetPropertyValue(false) : 0.0f; }
  // Truncated toward zero; values beyond the integer range stop at its ends.
  static int32_t Whole(const AssetRef<PlayerProperty>& p);
};

}  // namespace gloop
