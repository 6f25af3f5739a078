/*
 * Tests the seeded random generator in two ways. Fixed seeds are compared with exact expected
 * values, so a change to the algorithm or to how many numbers a draw consumes is noticed. Larger
 * samples are then checked for bounds and even spread, with tolerances wide enough for chance; as
 * the seeds are fixed, a sample comes out the same on each run.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/glm.hpp>

namespace gloop {
namespace {

TEST(Random, GeneratorMatchesThePublishedSequence) {
  // The first outputs the generator's authors give for seed 42, stream 54: any slip in the state step
  // or the output permutation changes them.
  Random random(42, 54);
  const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (uint32_t value : expected) EXPECT_EQ(random.NextU32(), value);
}

TEST(Random, SeedPinsEveryKindOfDraw) {
  // Seeded runs and their recorded results rely on these staying put on every machine.
  Random random(20261222);
  // The order of these calls matters: each continues from the state the one before left, so an
  // inserted or swapped draw shifts the values after it.
  EXPECT_EQ(random.NextU32(), 3040042153u);
  EXPECT_EQ(random.Value(), 0.705773532f);
  EXPECT_EQ(random.Range(-5.0f, 5.0f), -1.11748123f);
  EXPECT_EQ(random.RangeInclusive(1, 6), 6);
  EXPECT_EQ(random.Index(100), 51);
  EXPECT_EQ(random.InsideUnitCircle(), glm::vec2(0.525223851f, 0.123333216f));
  EXPECT_EQ(random.InsideUnitSphere(), glm::vec3(0.35979104f, 0.0800657272f, -0.190556347f));
  EXPECT_EQ(random.OnUnitSphere(), glm::vec3(0.734465182f, 0.616394103f, -0.28393513f));
}

TEST(Random, SameSeedSameSequenceAndReseedRestarts) {
  // Here d has the seed of a and b but another stream, which must give a different sequence.
  Random a(7), b(7), c(8), d(7, 99);
  std::vector<uint32_t> first;
  for (int i = 0; i < 100; ++i) first.push_back(a.NextU32());
  int sameAsOtherSeed = 0, sameAsOtherStream = 0;
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(b.NextU32(), first[i]);
    sameAsOtherSeed += c.NextU32() == first[i];
    sameAsOtherStream += d.NextU32() == first[i];
  }
  // Unrelated 32-bit outputs almost never agree, so even a few matches in 100 would mean the
  // sequences are related.
  EXPECT_LT(sameAsOtherSeed, 3);
  EXPECT_LT(sameAsOtherStream, 3);
  a.Seed(7);
  EXPECT_EQ(a.NextU32(), first[0]);
}

TEST(Random, ValueAndRangeStayWithinTheirBounds) {
  Random random(1);
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 200'000; ++i) {
    float v = random.Value();
    ASSERT_GE(v, 0.0f);
    // Both ends are allowed, so callers cannot count on a value below 1.
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // Some 20 of the 200,000 draws should fall this close to each end.
  EXPECT_LT(lowest, 1e-4f);
  EXPECT_GT(highest, 1.0f - 1e-4f);

  struct Bounds {
    float min, max;
  };
  // Besides a plain range: equal bounds, reversed bounds, bounds very close together, and the full
  // float range, where max minus min overflows to infinity.
  for (Bounds b : {Bounds{-1.0f, 1.0f}, Bounds{2.5f, 2.5f}, Bounds{10.0f, -10.0f}, Bounds{0.1f, 0.1000001f},
                   Bounds{-FLT_MAX, FLT_MAX}}) {
    SCOPED_TRACE(testing::Message() << b.min << " .. " << b.max);
    float lo = std::min(b.min, b.max), hi = std::max(b.min, b.max);
    for (int i = 0; i < 10'000; ++i) {
      float v = random.Range(b.min, b.max);
      ASSERT_TRUE(std::isfinite(v));
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
}

TEST(Random, RangeInclusiveHitsEveryValueEvenly) {
  struct Bounds {
    int min, max;
  };
  Random random(3);
  for (Bounds b : {Bounds{0, 1}, Bounds{-3, 3}, Bounds{5, 5}, Bounds{6, 1}, Bounds{INT_MAX - 2, INT_MAX},
                   Bounds{INT_MIN, INT_MIN + 4}}) {
    SCOPED_TRACE(testing::Message() << b.min << " .. " << b.max);
    int lo = std::min(b.min, b.max), hi = std::max(b.min, b.max);
    // Counts both ends: -3 to 3 is 7 values, so 35,000 draws, and each value should come up 5,000
    // times, give or take 500.
    int64_t values = static_cast<int64_t>(hi) - lo + 1;
    const int perValue = 5'000;
    std::map<int, int> counts;
    for (int64_t i = 0; i < values * perValue; ++i) {
      int v = random.RangeInclusive(b.min, b.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      ++counts[v];
    }
    // Equal sizes mean that no value in the range was missed.
    ASSERT_EQ(static_cast<int64_t>(counts.size()), values);
    for (auto [value, count] : counts) {
      SCOPED_TRACE(value);
      EXPECT_NEAR(count, perValue, perValue / 10);
    }
  }
  // The whole int range neither overflows nor sticks to one half.
  int negative = 0;
  for (int i = 0; i < 1000; ++i) negative += random.RangeInclusive(INT_MIN, INT_MAX) < 0;
  EXPECT_NEAR(negative, 500, 100);
}

TEST(Random, IndexStaysInsideTheList) {
  Random random(4);
  // An empty or negative count gives 0, which is not a valid index into an empty list, so callers
  // must check for that themselves.
  for (int count : {0, -5, INT_MIN}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(random.Index(count), 0);
  }
  EXPECT_EQ(random.Index(1), 0);
  std::vector<int> hits(10, 0);
  for (int i = 0; i < 10'000; ++i) {
    int index = random.Index(10);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 10);
    ++hits[index];
  }
  // About 1,000 hits are expected for each index; 800 leaves room for chance.
  for (int h : hits) EXPECT_GT(h, 800);
}

TEST(Random, PointsInAndOnTheUnitShapes) {
  Random random(5);
  // Uniform over area or volume: a quarter of the disc's points lie within radius 1/2, an eighth of
  // the ball's; directions spread evenly over the eight octants.
  int innerDisc = 0, innerBall = 0;
  int octants[8] = {};
  const int n = 40'000;
  for (int i = 0; i < n; ++i) {
    glm::vec2 p = random.InsideUnitCircle();
    ASSERT_LE(glm::length(p), 1.0f);
    innerDisc += glm::length(p) < 0.5f;
    glm::vec3 q = random.InsideUnitSphere();
    ASSERT_LE(glm::length(q), 1.0f);
    innerBall += glm::length(q) < 0.5f;
    glm::vec3 d = random.OnUnitSphere();
    // A direction's length is subject to rounding, hence a tolerance here instead of the strict
    // bound used for the disc and the ball.
    ASSERT_NEAR(glm::length(d), 1.0f, 1e-6f);
    // The three signs form an index from 0 to 7: positive x adds 1, y adds 2 and z adds 4, so (+,
    // -, +) counts in octant 5.
    ++octants[(d.x > 0) | (d.y > 0) << 1 | (d.z > 0) << 2];
  }
  // Expects 10,000 points in the inner disc, and below 5,000 in the inner ball and in each octant,
  // all within 800.
  EXPECT_NEAR(innerDisc, n / 4, n / 50);
  EXPECT_NEAR(innerBall, n / 8, n / 50);
  for (int count : octants) EXPECT_NEAR(count, n / 8, n / 50);
}

}  // namespace
}  // namespace gloop
