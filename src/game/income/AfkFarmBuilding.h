// A farm whose rate, capacity and prices are tables by level: as many buyable levels as price
// entries, values held at the last table entry beyond them.
#pragma once

#include <vector>

#include "game/income/AfkFarmAbstractSO.h"

namespace gloop {

class AfkFarmBuilding : public AfkFarmAbstractSO {
  GLOOP_ASSET(AfkFarmBuilding)
 public:
  std::vector<float> ValuesAmount;
  std::vector<float> TickByLevel;
  std::vector<Transaction> UpgradeCostsForTick;
  std::vector<Transaction> UpgradeCostsForMaxAmount;

  std::vector<Transaction> GetUpgradeCostTick(int level) const override;
  float GetTicksValue(int level) const override;
  float GetMaxAmountValue(int level) const override;
  std::vector<Transaction> GetUpgradeCostMaxAmount(int level) const override;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace gloop
