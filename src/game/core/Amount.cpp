/*
 * Rounds a bonus percentage to a whole factor: 50 and 150 both give 2.
 */
#include "game/core/Amount.h"

#include <cmath>

namespace gloop {

uint64_t BonusFactor(float percent) {
  float factor = std::nearbyint(1.0f + percent / 100.0f);
  return AmountFromDouble(double(factor));
}

}  // namespace gloop
