// A farm building's designer data: its store keys, texts and pictures, and how rate, capacity and
// upgrade prices follow the levels (by table or by formula, in the two kinds below).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Event.h"
#include "engine/localization/LocalizedString.h"
#include "game/core/CurrencyType.h"
#include "game/core/Transaction.h"

namespace gloop {

class AfkFarmAbstractSO : public Asset {
 public:
  // Authored and copied to the cards; the cost lists decide where the upgrades end.
  int32_t MaxLevel = 0;
  // Store keys, authored per farm so that several farms can coexist.
  std::string Key;                       // time of the last accrual (decimal ticks)
  std::string CollectedCurrencyPrefKey;  // gathered amount (float)
  std::string StoreKeyForTicks;          // rate upgrade level (integer)
  std::string StoreKeyForMaxAmount;      // capacity upgrade level (integer)
  std::string StoreKeyForValueTick;      // rate at the current level (float, per minute)
  std::string StoreKeyForValueAmount;    // capacity at the current level (float)
  // Sprite ids of the farm and of its two upgrade cards.
  std::string PassiveIncomeIcon, MaxAmountUpgradeIcon, TickUpgradeIcon;
  LocalizedString LocalizedNameForTicks, LocalizedDescriptionForTicks;
  LocalizedString LocalizedNameForMaxAmount, LocalizedDescriptionForMaxAmount;
  CurrencyType IncomeType = CurrencyType::Brain;

  // Raised after every bought farm upgrade: the cards and the farm's backend reload.
  Event<> OnValueChanged;
  void LaunchEvent() { OnValueChanged.Raise(); }

  // Levels are the current ones; a cost is the price of going one level up, empty when there is
  // no further level. Rates are amounts per minute.
  virtual std::vector<Transaction> GetUpgradeCostTick(int level) const = 0;
  virtual float GetTicksValue(int level) const = 0;
  virtual float GetMaxAmountValue(int level) const = 0;
  virtual std::vector<Transaction> GetUpgradeCostMaxAmount(int level) const = 0;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace gloop
