// A farm whose rate, capacity and prices follow the level formulas; it never runs out of levels.
#pragma once

#include "game/core/CostValueStruct.h"
#include "game/core/IncrementFormulaValue.h"
#include "game/income/AfkFarmAbstractSO.h"

namespace gloop {

// Level 0 is the unbuilt farm: rate and capacity 0, so nothing accrues before the first upgrade.
class AfkFarmBuildingWithFormula : public AfkFarmAbstractSO {
  GLOOP_ASSET(AfkFarmBuildingWithFormula)
 public:
  IncrementFormulaValueV2 ValueTicks;  // per hour: the rate is this over 60
  IncrementFormulaValueV2 ValueAmount;
  CostValueStruct UpgradeTicksCost;
  CostValueStruct UpgradeMaxAmountFormulaCost;
  CurrencyType CurrencyTypeToUpgrade = CurrencyType::Brain;

  std::vector<Transaction> GetUpgradeCostTick(int level) const override;
  float GetTicksValue(int level) const override;
  float GetMaxAmountValue(int level) const override;
  std::vector<Transaction> GetUpgradeCostMaxAmount(int level) const override;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace gloop
