/*
 * Loads one upgrade card from the store and the farm's data, and loads it again whenever the farm
 * raises OnValueChanged. StoreKey and isTick must be set before Init, which loads at once: they
 * choose the level and whether rate or capacity is read. At level 2 the card holds the value at 2,
 * the value at 3 and the price of going from 2 to 3.
 */
#include "game/income/DataClassForIncomeProperty.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/income/AfkFarmAbstractSO.h"

namespace gloop {

void DataClassForIncomeProperty::Init(AfkFarmAbstractSO& farm) {
  _soData = &farm;
  _farmChanged = farm.OnValueChanged.Subscribe([this] { SetValues(); });
  SetValues();
}

void DataClassForIncomeProperty::SetValues() {
  if (!_soData) return;
  KeyValueStore& store = _engine->Store();
  int32_t level = 0;
  if (store.HasKey(StoreKey)) {
    level = store.GetInt(StoreKey);
  } else {
    store.SetInt(StoreKey, 0);
  }
  if (level < 0) {
    // Levels only ever go up from 0; a negative one is damage, and would index before the tables.
    Log::Warning("Farm level under " + KeyForLog(StoreKey) + " is " + std::to_string(level) + "; read as 0");
    level = 0;
  }
  CurrentLevel = level;
  // At the largest int32_t, adding 1 would overflow, so the next level stays equal to the current
  // one.
  int32_t next = level < std::numeric_limits<int32_t>::max() ? level + 1 : level;
  AfkFarmAbstractSO& farm = *_soData;
  if (isTick) {
    Order.CostByValues = farm.GetUpgradeCostTick(level);
    CurrentValue = farm.GetTicksValue(level);
    NextLevelValue = farm.GetTicksValue(next);
    store.SetFloat(farm.StoreKeyForValueTick, CurrentValue);
  } else {
    Order.CostByValues = farm.GetUpgradeCostMaxAmount(level);
    CurrentValue = farm.GetMaxAmountValue(level);
    NextLevelValue = farm.GetMaxAmountValue(next);
    store.SetFloat(farm.StoreKeyForValueAmount, CurrentValue);
  }
}

}  // namespace gloop
