// The price of an upgrade level from the designers' four coefficients.
#pragma once

#include "engine/Fields.h"
#include "game/core/CurrencyType.h"
#include "game/core/Transaction.h"

namespace gloop {

struct CostValueStruct {
  float C_coef = 0.0f;
  float I_coef = 0.0f;
  float R_coef = 0.0f;
  float K_coef = 0.0f;
  // Data only: the resource is passed to GetNextUpgradeCost by the caller.
  CurrencyType MainCurrency = CurrencyType::Brain;

  // cost = (L^(L / K + I) + L) * C + L^(3 / L + 1) * R in double, truncated to an amount. Callers pass
  // the level being bought (current + 1); level 0 gives 0 with positive exponents.
  Order GetNextUpgradeCost(int level, CurrencyType type) const;

  void VisitFields(FieldVisitor& v) {
    v("C_coef", C_coef);
    v("I_coef", I_coef);
    v("R_coef", R_coef);
    v("K_coef", K_coef);
    v("MainCurrency", MainCurrency);
  }
};

}  // namespace gloop
