// The tween layer's own random numbers: a seeded run shakes the same way on every platform.
#pragma once

#include <cstdint>

namespace gloop {

// A Weyl counter run through a 32-bit mixer. Only integer arithmetic, so the sequence for a seed
// is the same everywhere; floats are built from the top 24 bits by hand, not by a library
// distribution whose output differs between standard libraries.
class TweenRandom {
 public:
  explicit TweenRandom(uint32_t seed = 1) : _state(seed) {}

  uint32_t NextU32() {
    _state += 0x9E3779B9u;
    uint32_t z = _state;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
  }
  // [0, 1)
  float Next01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }

 private:
  uint32_t _state;
};

}  // namespace gloop
