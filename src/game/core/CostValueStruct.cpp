/*
 * Prices one upgrade level as an order with a single cost line, in the currency the caller names.
 */
#include "game/core/CostValueStruct.h"

#include <cmath>

#include "game/core/Amount.h"

namespace gloop {

Order CostValueStruct::GetNextUpgradeCost(int level, CurrencyType type) const {
  double L = double(level);
  double c = C_coef, i = I_coef, r = R_coef, k = K_coef;
  // At level 1 both powers are 1, so the price is 2 * C + R.
  double cost = (std::pow(L, L / k + i) + L) * c + std::pow(L, 3.0 / L + 1.0) * r;
  Order order;
  order.CostByValues.emplace_back(type, AmountFromDouble(cost));
  return order;
}

}  // namespace gloop
