/*
 * Evaluates an upgradable statistic at a level in three formula shapes; none of them looks at
 * IsEmpty, so picking the shape is the caller's part.
 */
#include "game/core/IncrementFormulaValue.h"

#include <cmath>

namespace gloop {

float IncrementFormulaValue::GetNextUpgradeIncrement(int level) const {
  double L = double(level);
  return float(std::pow(L, double(I_coef)) * double(C_coef));
}

float IncrementFormulaValueV2::GetNextUpgradeIncrement(int level) const {
  float levelF = float(level);
  float e1 = I_coef + levelF / K_coef;
  // Level 3 gives an exponent of 2, and higher levels bring it down towards 1.
  float e2 = 3.0f / levelF + 1.0f;
  double L = double(level);
  return float((std::pow(L, double(e1)) + L) * double(C_coef) + std::pow(L, double(e2)) * double(R_coef));
}

float IncrementFormulaValueV3::GetNextUpgradeIncrement(int level) const {
  double L = double(level);
  // With C = 10 and I = 1, level 4 gives 2.5.
  return float(double(C_coef) / std::pow(L, double(I_coef)));
}

}  // namespace gloop
