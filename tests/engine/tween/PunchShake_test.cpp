/*
 * Runs punch and shake tweens on plain values and checks their bounds, their decay and their
 * return to the start. A TweenManager reads and writes the value through the getter and setter of
 * an Animated and is advanced by hand in fixed steps. The shake tests share RunShake, which
 * records the offset after each update, and Amplitude, which measures a stretch of that record.
 * Seeded managers make the random shakes repeatable.
 */
#include "engine/tween/Punch.h"
#include "engine/tween/Shake.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTestValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace gloop {
namespace {

using test::Animated;

constexpr float kDt = 1.0f / 120.0f;

TEST(Punch, SwingsWithinThePunchAndSettlesExactlyOnTheStart) {
  struct Case {
    float elasticity;
    bool crossesStart;
  };
  for (Case c : {Case{1.0f, true}, Case{0.5f, true}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.elasticity);
    TweenManager m;
    Animated<glm::vec3> scale{{1.1f, 1.1f, 1.1f}};
    const glm::vec3 start = scale.value;
    const glm::vec3 punch(0.0f, 0.5f, 0.0f);
    // One second is 120 updates of kDt. The loop runs 130, so the tween is over despite rounding
    // and the value is also seen at rest afterwards.
    m.Punch(scale.Get(), scale.Set(), punch, 1.0f, {.vibrato = 6, .elasticity = c.elasticity});
    float highest = -1e9f, lowest = 1e9f;
    for (int i = 0; i < 130; ++i) {
      m.Update(kDt, kDt);
      // The punch has no x part, so x must not drift even by a rounding error.
      EXPECT_EQ(scale.value.x, start.x);
      highest = std::max(highest, scale.value.y - start.y);
      lowest = std::min(lowest, scale.value.y - start.y);
    }
    EXPECT_EQ(scale.value, start);
    EXPECT_GT(highest, 0.4f) << "it reaches close to the punch";
    EXPECT_LE(highest, 0.5f + 1e-6f);
    // Elasticity scales the swing past the start: at 0.5 the value may go 0.25 below it, and at 0
    // not at all beyond the rounding margin.
    EXPECT_GE(lowest, -0.5f * c.elasticity - 1e-6f);
    EXPECT_EQ(lowest < -1e-4f, c.crossesStart);
  }
}

TEST(Punch, WaveDecaysAndRestsAtBothEnds) {
  EXPECT_EQ(PunchWave(0.0f, 10, 1.0f), 0.0f);
  EXPECT_EQ(PunchWave(1.0f, 10, 1.0f), 0.0f);
  // With 10 swings the first peak comes after a quarter swing, 1/40 = 0.025, and the height has
  // faded to 1 - 0.025. The late one sits at 37/40, nine swings and a quarter, with 0.075 left.
  EXPECT_NEAR(PunchWave(0.025f, 10, 1.0f), 0.975f, 1e-5f);  // first peak
  EXPECT_NEAR(PunchWave(0.925f, 10, 1.0f), 0.075f, 1e-5f);  // a late peak is small
}

// Offsets are relative to the start, but last is the absolute final value, so a test can compare
// it exactly without a subtraction in between.
struct ShakeRun {
  std::vector<glm::vec3> offsets;
  glm::vec3 last{0.0f};
};

ShakeRun RunShake(uint32_t seed, glm::vec3 strength, ShakeDef def, glm::vec3 start = {2.0f, -1.0f, 0.5f}) {
  // A new manager for each run, so the random sequence depends on the seed and not on earlier
  // runs.
  TweenManager m(seed);
  Animated<glm::vec3> pos{start};
  m.Shake(pos.Get(), pos.Set(), 1.0f, strength, def);
  ShakeRun run;
  for (int i = 0; i < 130; ++i) {
    m.Update(kDt, kDt);
    run.offsets.push_back(pos.value - start);
  }
  run.last = pos.value;
  return run;
}

// Largest offset length among the updates from from up to but not including to. Nothing checks the
// range, so to must not exceed the 130 recorded offsets.
float Amplitude(const ShakeRun& run, size_t from, size_t to) {
  float most = 0.0f;
  for (size_t i = from; i < to; ++i) most = std::max(most, glm::length(run.offsets[i]));
  return most;
}

TEST(Shake, StaysWithinStrengthAndEndsExactlyOnTheStart) {
  const glm::vec3 strength(1.0f, 2.0f, 0.0f);
  for (ShakeMode mode : {ShakeMode::Full, ShakeMode::Harmonic}) {
    for (bool fadeOut : {true, false}) {
      for (float randomness : {0.0f, 90.0f, 180.0f}) {
        SCOPED_TRACE(std::to_string(int(mode)) + (fadeOut ? " fading " : " steady ") + std::to_string(randomness));
        ShakeRun run = RunShake(7, strength, {.randomness = randomness, .fadeOut = fadeOut, .mode = mode});
        EXPECT_EQ(run.last, glm::vec3(2.0f, -1.0f, 0.5f));
        for (const glm::vec3& o : run.offsets) {
          EXPECT_LE(std::abs(o.x), strength.x + 1e-5f);
          EXPECT_LE(std::abs(o.y), strength.y + 1e-5f);
          // A strength of zero on an axis means no movement there at all, so this is exact.
          EXPECT_EQ(o.z, 0.0f);
        }
        // Needed because a shake that never moved would pass all the limits above.
        EXPECT_GT(Amplitude(run, 0, 130), 0.1f) << "it does shake";
      }
    }
  }
}

TEST(Shake, FadeOutShrinksTheAmplitude) {
  for (ShakeMode mode : {ShakeMode::Full, ShakeMode::Harmonic}) {
    SCOPED_TRACE(int(mode));
    ShakeRun fading = RunShake(3, glm::vec3(1.0f), {.vibrato = 20, .mode = mode});
    // Same seed and settings apart from the fade, so a difference in amplitude comes from the fade
    // alone.
    ShakeRun steady = RunShake(3, glm::vec3(1.0f), {.vibrato = 20, .fadeOut = false, .mode = mode});
    // Compares roughly the last quarter of the second with the first.
    EXPECT_LT(Amplitude(fading, 90, 120), 0.5f * Amplitude(fading, 0, 30));
    EXPECT_GT(Amplitude(steady, 90, 120), Amplitude(fading, 90, 120)) << "without fading the strength holds";
  }
}

TEST(Shake, HarmonicSwingsBackAndForthAtFullStrength) {
  // No randomness: each jump goes straight back the way it came, at the full (unfaded) strength.
  ShakeRun run = RunShake(11, glm::vec3(1.0f),
                          {.vibrato = 4, .randomness = 0.0f, .fadeOut = false, .mode = ShakeMode::Harmonic});
  // Jumps sit at 1/5, 2/5, ... of the second: frames 24, 48, 72, 96 (at 120 frames per second).
  for (int frame : {23, 47, 71, 95}) EXPECT_NEAR(glm::length(run.offsets[size_t(frame)]), 1.0f, 1e-4f);
  // Both offsets have length 1, so a dot product of -1 means exactly opposite directions.
  EXPECT_NEAR(glm::dot(run.offsets[23], run.offsets[47]), -1.0f, 1e-4f);
}

TEST(Shake, SameSeedSameShakeAndSnappingGivesWholeUnits) {
  ShakeRun a = RunShake(5, glm::vec3(3.0f), {});
  ShakeRun b = RunShake(5, glm::vec3(3.0f), {});
  ShakeRun c = RunShake(6, glm::vec3(3.0f), {});
  EXPECT_EQ(a.offsets, b.offsets);
  // Guards against a seed that is ignored, which would still pass the equality above.
  EXPECT_NE(a.offsets, c.offsets);

  TweenManager m(9);
  Animated<glm::vec2> pixel{{10.0f, 20.0f}};
  m.Shake(pixel.Get(), pixel.Set(), 0.5f, 4.0f, {.snapping = true});
  // The shake lasts 0.5 s, or 60 updates; the other ten check that the value stays on its start.
  for (int i = 0; i < 70; ++i) {
    m.Update(kDt, kDt);
    // The start is already in whole units, so snapped positions must equal their own rounding at
    // each update.
    EXPECT_EQ(pixel.value, glm::round(pixel.value));
    EXPECT_LE(std::abs(pixel.value.x - 10.0f), 4.0f);
  }
  EXPECT_EQ(pixel.value, glm::vec2(10.0f, 20.0f));
}

}  // namespace
}  // namespace gloop
