/*
 * Computes rate, capacity and prices from the level formulas instead of tables. Prices are asked
 * for at level 0 too, since the first upgrade is bought from there, while both values stay 0 until
 * then.
 */
#include "game/income/AfkFarmBuildingWithFormula.h"

namespace gloop {

std::vector<Transaction> AfkFarmBuildingWithFormula::GetUpgradeCostTick(int level) const {
  return UpgradeTicksCost.GetNextUpgradeCost(level, CurrencyTypeToUpgrade).CostByValues;
}

float AfkFarmBuildingWithFormula::GetTicksValue(int level) const {
  // The formula gives an hourly amount: 120 per hour becomes a rate of 2 per minute.
  return level <= 0 ? 0.0f : ValueTicks.GetNextUpgradeIncrement(level) / 60.0f;
}

float AfkFarmBuildingWithFormula::GetMaxAmountValue(int level) const {
  return level <= 0 ? 0.0f : ValueAmount.GetNextUpgradeIncrement(level);
}

std::vector<Transaction> AfkFarmBuildingWithFormula::GetUpgradeCostMaxAmount(int level) const {
  return UpgradeMaxAmountFormulaCost.GetNextUpgradeCost(level, CurrencyTypeToUpgrade).CostByValues;
}

void AfkFarmBuildingWithFormula::VisitFields(FieldVisitor& v) {
  AfkFarmAbstractSO::VisitFields(v);
  v("ValueTicks", ValueTicks);
  v("ValueAmount", ValueAmount);
  v("UpgradeTicksCost", UpgradeTicksCost);
  v("UpgradeMaxAmountFormulaCost", UpgradeMaxAmountFormulaCost);
  v("CurrencyTypeToUpgrade", CurrencyTypeToUpgrade);
}

}  // namespace gloop
