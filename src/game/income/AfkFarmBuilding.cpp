/*
 * Answers rate, capacity and price questions by looking the level up in designer tables. Values
 * and prices treat the end of a table differently: a value stays at the last entry, while a price
 * list simply ends.
 */
#include "game/income/AfkFarmBuilding.h"

#include <algorithm>

namespace gloop {

namespace {

// Levels below 0 only come from a damaged store; they read as level 0. An empty table reads 0.
float AtLevel(const std::vector<float>& table, int level) {
  // Must come before the clamp, whose upper bound would be -1 for an empty table. With three
  // entries, level 7 reads index 2.
  if (table.empty()) return 0.0f;
  return table[size_t(std::clamp(level, 0, int(table.size()) - 1))];
}

std::vector<Transaction> PriceAt(const std::vector<Transaction>& costs, int level) {
  level = std::max(level, 0);
  // With three prices, levels 0 to 2 can be upgraded and level 3 returns an empty list.
  if (size_t(level) >= costs.size()) return {};
  return {costs[size_t(level)]};
}

}  // namespace

std::vector<Transaction> AfkFarmBuilding::GetUpgradeCostTick(int level) const { return PriceAt(UpgradeCostsForTick, level); }
float AfkFarmBuilding::GetTicksValue(int level) const { return AtLevel(TickByLevel, level); }
float AfkFarmBuilding::GetMaxAmountValue(int level) const { return AtLevel(ValuesAmount, level); }
std::vector<Transaction> AfkFarmBuilding::GetUpgradeCostMaxAmount(int level) const {
  return PriceAt(UpgradeCostsForMaxAmount, level);
}

void AfkFarmBuilding::VisitFields(FieldVisitor& v) {
  AfkFarmAbstractSO::VisitFields(v);
  v("ValuesAmount", ValuesAmount);
  v("TickByLevel", TickByLevel);
  v("UpgradeCostsForTick", UpgradeCostsForTick);
  v("UpgradeCostsForMaxAmount", UpgradeCostsForMaxAmount);
}

}  // namespace gloop
