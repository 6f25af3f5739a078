// Seeded random numbers that give the same sequence on every machine, so a seeded run replays exactly.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace gloop {

// A permuted congruential generator (64-bit state, 32-bit output). Every draw below is built from
// NextU32 with integer steps and plain IEEE float arithmetic, never the standard library's
// distributions, whose results differ between library versions.
class Random {
 public:
  // Any odd increment gives a full-period sequence; streams let two generators with one seed differ.
  static constexpr uint64_t DefaultStream = 54;

  explicit Random(uint64_t seed = 0, uint64_t stream = DefaultStream) { Seed(seed, stream); }

  // Restarts the sequence: the same seed and stream always give the same draws.
  void Seed(uint64_t seed, uint64_t stream = DefaultStream);

  uint32_t NextU32();
  // Uniform on 2^24 evenly spaced values from 0 to 1, both ends included.
  float Value();
  // Uniform between the two bounds, both included; the bounds may come in either order.
  float Range(float min, float max);
  // Uniform over every integer from min to max, both included, without modulo bias; bounds given in
  // the wrong order are swapped.
  int RangeInclusive(int min, int max);
  // A valid index into a list of `count` items: [0, count), or 0 when count <= 0.
  int Index(int count);

  // Uniform over the disc / ball of radius 1 (boundary included), by rejection.
  glm::vec2 InsideUnitCircle();
  glm::vec3 InsideUnitSphere();
  // A uniform direction, length 1 within float rounding.
  glm::vec3 OnUnitSphere();

 private:
  uint64_t _state = 0;
  uint64_t _increment = 1;
};

}  // namespace gloop
