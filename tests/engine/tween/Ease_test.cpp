/*
 * Tests the easing curves through Evaluate, which maps a time from 0 to 1 to a progress value. All
 * listed curves must start at exactly 0, end at exactly 1 and clamp outside that span. Known mid
 * values then pin the shapes, and symmetry checks tie the In, Out and InOut forms of a family
 * together.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace gloop {
namespace {

// Kept by hand: a curve left out of this list escapes the end point test.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
                         Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
                         Ease::InBack,    Ease::OutBack,    Ease::InOutBack,    Ease::InElastic, Ease::OutElastic,
                         Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce};

TEST(Ease, EveryCurveLandsExactlyOnBothEndsAndClampsOutside) {
  for (Ease e : kAll) {
    SCOPED_TRACE(EaseName(e));
    // Exact comparison is intended, since an animation should finish on its target without a
    // rounding remainder.
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 3.0f), 1.0f);
    // NaN fails every ordered comparison, so a simple clamp may let it through; it must read as
    // the start.
    EXPECT_EQ(Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
  }
}

TEST(Ease, MidValuesMatchTheCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked by hand: InOutQuad at 0.25 is 2 * 0.0625 = 0.125, and InOutCubic is 4 * 0.015625 =
  // 0.0625. InBack at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975. Back and elastic
  // curves leave the 0 to 1 range on the way, so results must not be clamped.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},           {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InSine, 0.5f, 0.29289322f},    {Ease::InOutSine, 0.25f, 0.14644661f},
      {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutElastic, 0.5f, 1.015625f},  {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.9f, 0.988125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, InCurvesMirrorOutCurvesAndInOutCurvesPassHalfway) {
  const std::pair<Ease, Ease> pairs[] = {{Ease::InSine, Ease::OutSine},     {Ease::InQuad, Ease::OutQuad},
                                         {Ease::InCubic, Ease::OutCubic},   {Ease::InBack, Ease::OutBack},
                                         {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
  for (auto [in, out] : pairs) {
    SCOPED_TRACE(EaseName(in));
    // An In curve is its Out curve turned half way round: InQuad at 0.1 gives 0.01, and OutQuad at
    // 0.9 gives 0.99.
    for (float t : {0.1f, 0.35f, 0.5f, 0.8f}) EXPECT_NEAR(Evaluate(in, t), 1.0f - Evaluate(out, 1.0f - t), 1e-5f);
  }
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutBack, Ease::InOutElastic,
                 Ease::InOutBounce}) {
    SCOPED_TRACE(EaseName(e));
    EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f);
    // The same symmetry within one curve: InOutQuad gives 0.08 at 0.2 and 0.92 at 0.8.
    EXPECT_NEAR(Evaluate(e, 0.2f), 1.0f - Evaluate(e, 0.8f), 1e-5f);
  }
}

}  // namespace
}  // namespace gloop
