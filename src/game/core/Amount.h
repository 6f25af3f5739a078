// Arithmetic on resource amounts that stops at the ends instead of wrapping a fortune into nothing.
#pragma once

#include <cstdint>
#include <limits>

namespace gloop {

inline constexpr uint64_t kMaxAmount = std::numeric_limits<uint64_t>::max();

constexpr uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return a > kMaxAmount - b ? kMaxAmount : a + b; }
// Callers check before they take; a take that would still go below zero stops at zero.
constexpr uint64_t SaturatingSub(uint64_t a, uint64_t b) { return a < b ? 0 : a - b; }
constexpr uint64_t SaturatingMul(uint64_t a, uint64_t b) {
  if (a == 0 || b == 0) return 0;
  return a > kMaxAmount / b ? kMaxAmount : a * b;
}

// A formula result as an amount: truncated toward zero; negative and NaN give 0, too large gives the
// largest amount (coefficients are meant to keep results in range, but remote data may not).
inline uint64_t AmountFromDouble(double value) {
  if (!(value > 0.0)) return 0;
  if (value >= 18446744073709551616.0) return kMaxAmount;
  return uint64_t(value);
}

// A bonus percentage (50 means +50 %) as the whole factor loot is multiplied by: 1 + percent / 100 in
// single precision, to the nearest integer with halves to even. A factor below zero has no amount and
// counts as 0.
uint64_t BonusFactor(float percent);

}  // namespace gloop
