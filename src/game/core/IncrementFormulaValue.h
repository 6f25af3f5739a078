// The value of an upgradable statistic at a level: three formula shapes, the first used one wins.
#pragma once

#include "engine/Fields.h"

namespace gloop {

// value = L^I * C.
struct IncrementFormulaValue {
  float C_coef = 0.0f;
  float I_coef = 0.0f;
  // An empty slot in the data; callers take the first of V1, V2, V3 that is not empty.
  bool IsEmpty = false;

  float GetNextUpgradeIncrement(int level) const;

  void VisitFields(FieldVisitor& v) {
    v("C_coef", C_coef);
    v("I_coef", I_coef);
    v("IsEmpty", IsEmpty);
  }
};

// value = (L^e1 + L) * C + L^e2 * R, with e1 = I + level / K and e2 = 3 / level + 1 worked out in
// single precision (the saved curves depend on that rounding), the rest in double.
struct IncrementFormulaValueV2 {
  float C_coef = 0.0f;
  float I_coef = 0.0f;
  float K_coef = 0.0f;
  float R_coef = 0.0f;
  bool IsEmpty = false;

  float GetNextUpgradeIncrement(int level) const;

  void VisitFields(FieldVisitor& v) {
    v("C_coef", C_coef);
    v("I_coef", I_coef);
    v("K_coef", K_coef);
    v("R_coef", R_coef);
    v("IsEmpty", IsEmpty);
  }
};

// value = C / L^I: statistics that shrink as they are upgraded (cooldowns).
struct IncrementFormulaValueV3 {
  float C_coef = 0.0f;
  float I_coef = 0.0f;
  bool IsEmpty = false;

  float GetNextUpgradeIncrement(int level) const;

  void VisitFields(FieldVisitor& v) {
    v("C_coef", C_coef);
    v("I_coef", I_coef);
    v("IsEmpty", IsEmpty);
  }
};

}  // namespace gloop
