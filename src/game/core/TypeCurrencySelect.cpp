/*
 * Prices a level by its offset from FromLevel, out of a table or a power formula.
 */
#include "game/core/TypeCurrencySelect.h"

#include <cmath>

#include "game/core/Amount.h"

namespace gloop {

Transaction TypeCurrencySelect::AddToOrder(int CurrentLevel) const {
  if (CurrentLevel < FromLevel || CurrentLevel > ToLevel) return {Type, 0};
  int64_t n = int64_t(CurrentLevel) - int64_t(FromLevel);
  if (isEmptyFormula) return {Type, uint64_t(n) < values.size() ? values[size_t(n)] : 1};
  // FromLevel 10, I_coef 2 and C_coef 5 give level 13 an amount of 3^2 * 5 = 45.
  return {Type, AmountFromDouble(std::pow(double(n), double(I_coef)) * double(C_coef))};
}

}  // namespace gloop
