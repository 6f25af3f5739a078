// What one farm upgrade card shows: the level of the rate or capacity upgrade, the value now and
// at the next level, and the price of that level. Reloaded from the store after every bought upgrade.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/localization/LocalizedString.h"
#include "game/core/CurrencyType.h"
#include "game/core/Transaction.h"
#include "game/progression/TypeOfValue.h"

namespace gloop {

class AfkFarmAbstractSO;
class Engine;

class DataClassForIncomeProperty {
 public:
  explicit DataClassForIncomeProperty(Engine& engine) : _engine(&engine) {}
  DataClassForIncomeProperty(const DataClassForIncomeProperty&) = delete;
  DataClassForIncomeProperty& operator=(const DataClassForIncomeProperty&) = delete;

  // Follows the farm's upgrades from now on, then loads.
  void Init(AfkFarmAbstractSO& farm);
  // Level from the store (0 stored when missing), price and values at it; the value at the level
  // goes to the farm's value key, where the farm's backend reads its rate or capacity.
  void SetValues();

  std::string BackGroundUpgradeIcon;
  LocalizedString LocalizedName, LocalizedDescription;  // the description takes {0} now, {1} next
  int32_t CurrentLevel = 0;
  int32_t MaxLevel = 0;  // copied from the farm, not consulted
  std::string StoreKey;
  float CurrentValue = 0.0f, NextLevelValue = 0.0f;
  CurrencyType MainPurchased = CurrencyType::Brain;
  gloop::Order Order;  // empty: no further level
  TypeOfValue valueType = TypeOfValue::Float;
  AfkFarmAbstractSO* _soData = nullptr;
  bool isTick = false;

 private:
  Engine* _engine;
  Connection _farmChanged;
};

}  // namespace gloop
