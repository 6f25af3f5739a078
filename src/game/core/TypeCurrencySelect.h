// An extra price line in a second resource that applies over a range of levels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Fields.h"
#include "game/core/CurrencyType.h"
#include "game/core/Transaction.h"

namespace gloop {

struct TypeCurrencySelect {
  CurrencyType Type = CurrencyType::Brain;
  float C_coef = 0.0f;
  float I_coef = 0.0f;
  int32_t FromLevel = 0;
  int32_t ToLevel = 0;
  // Take the amounts from `values` by level instead of the formula.
  bool isEmptyFormula = false;
  std::vector<uint64_t> values;

  // An amount of 0 means the line does not apply at this level; the caller tries the next line.
  // Levels past the end of `values` cost 1, not 0.
  Transaction AddToOrder(int CurrentLevel) const;

  void VisitFields(FieldVisitor& v) {
    v("Type", Type);
    v("C_coef", C_coef);
    v("I_coef", I_coef);
    v("FromLevel", FromLevel);
    v("ToLevel", ToLevel);
    v("isEmptyFormula", isEmptyFormula);
    v("values", values);
  }
};

}  // namespace gloop
