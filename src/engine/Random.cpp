#include "engine/Random.h"

#include <cmath>
#include <utility>

#include <glm/glm.hpp>

// A fused multiply-add rounds once where two operations round twice, so a compiler that fuses on one
// platform and not on another would split the sequences. GCC keeps them apart in strict ISO mode.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace gloop {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;

// A coordinate in [-1, 1], both ends reachable.
float Signed(Random& random) { return random.Value() * 2.0f - 1.0f; }

// Squares of floats are exact in double, so this sum does not depend on how the compiler orders or
// fuses the arithmetic.
double LengthSquared(float x, float y, float z = 0.0f) {
  return static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z;
}

}  // namespace

void Random::Seed(uint64_t seed, uint64_t stream) {
  _state = 0;
  _increment = (stream << 1) | 1u;
  NextU32();
  _state += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = _state;
  _state = old * kMultiplier + _increment;
  uint32_t xorShifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  uint32_t rotation = static_cast<uint32_t>(old >> 59);
  return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

float Random::Value() {
  constexpr float kTop = 16777215.0f;  // 2^24 - 1: every step is exact in a float
  return static_cast<float>(NextU32() >> 8) / kTop;
}

float Random::Range(float min, float max) {
  if (min > max) std::swap(min, max);
  // In double so that even the widest float bounds neither overflow nor step past max.
  double t = Value();
  float value = static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * t);
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int Random::RangeInclusive(int min, int max) {
  if (min > max) std::swap(min, max);
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  if (span > UINT32_MAX) return static_cast<int>(static_cast<int64_t>(min) + NextU32());
  uint32_t bound = static_cast<uint32_t>(span);
  // Draws below this would make the low results one more likely than the rest; redraw them instead.
  uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    uint32_t r = NextU32();
    if (r >= threshold) return static_cast<int>(static_cast<int64_t>(min) + r % bound);
  }
}

int Random::Index(int count) { return count <= 0 ? 0 : RangeInclusive(0, count - 1); }

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    float x = Signed(*this);
    float y = Signed(*this);
    if (LengthSquared(x, y) <= 1.0) return {x, y};
  }
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    float x = Signed(*this);
    float y = Signed(*this);
    float z = Signed(*this);
    if (LengthSquared(x, y, z) <= 1.0) return {x, y, z};
  }
}

glm::vec3 Random::OnUnitSphere() {
  for (;;) {
    float x = Signed(*this);
    float y = Signed(*this);
    float z = Signed(*this);
    double lengthSquared = LengthSquared(x, y, z);
    // Points very near the centre would blow their rounding up into a biased direction.
    if (lengthSquared > 1.0 || lengthSquared < 1e-6) continue;
    double length = std::sqrt(lengthSquared);  // correctly rounded everywhere
    return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
  }
}

}  // namespace gloop
