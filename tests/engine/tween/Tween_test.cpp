/*
 * Single tweens are driven through the manager with hand-fed frames, and their values, callbacks
 * and lifetimes are checked. Each test makes its own manager, creates tweens on small value
 * holders, then calls Update with a scaled and an unscaled time step. Final values are mostly
 * compared exactly, since a finished tween has to land on its end value and not merely near it.
 * Other tests cover delays, loops, owners, rotations, and callbacks that kill or create tweens
 * while an update is under way.
 */
#include "engine/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTestValues.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace gloop {
namespace {

using test::Animated;

// Feeds uneven frames (1/60 s) that never add up exactly to the duration, then a few more.
void RunFor(TweenManager& m, float seconds, float dt = 1.0f / 60.0f) {
  // Both clocks get the same step, so tweens on scaled and unscaled time run alike here. The spare
  // frames at the end would expose a finished tween that still writes or completes twice. One
  // second at 0.1 s a frame gives about 13 updates.
  for (float t = 0.0f; t < seconds + 3.0f * dt; t += dt) m.Update(dt, dt);
}

TEST(Tween, EveryValueTypeEndsOnExactlyItsEndValue) {
  TweenManager m;
  Animated<float> f{0.1f};
  Animated<glm::vec2> v2{{0.1f, -3.7f}};
  Animated<glm::vec3> v3{{1.3f, 0.7f, -0.2f}};
  Animated<glm::vec4> colour{{0.2f, 0.4f, 0.6f, 0.9f}};
  Animated<glm::vec4> faded{{0.2f, 0.4f, 0.6f, 0.9f}};
  Animated<glm::quat> rotation{glm::quat(glm::radians(glm::vec3(10, 20, 30)))};
  Animated<glm::quat> turned{glm::quat(1, 0, 0, 0)};
  const glm::quat endRotation = glm::angleAxis(1.1f, glm::normalize(glm::vec3(1, 2, 3)));

  // InOutElastic overshoots its range and OutBounce falls back on the way, so neither approaches
  // the end smoothly. Landing there must not depend on the shape of the curve.
  for (Ease ease : {Ease::OutQuad, Ease::InOutElastic, Ease::OutBounce}) {
    SCOPED_TRACE(EaseName(ease));
    m.To(f.Get(), f.Set(), 0.3f, 0.7f).SetEase(ease);
    m.To(v2.Get(), v2.Set(), glm::vec2(0.3f, 1.1f), 0.7f).SetEase(ease);
    m.To(v3.Get(), v3.Set(), glm::vec3(-0.1f, 0.2f, 9.9f), 0.7f).SetEase(ease);
    m.To(colour.Get(), colour.Set(), glm::vec4(0.9f, 0.1f, 0.3f, 0.7f), 0.7f).SetEase(ease);
    m.ToAlpha(faded.Get(), faded.Set(), 0.1f, 0.7f).SetEase(ease);
    m.To(rotation.Get(), rotation.Set(), endRotation, 0.7f).SetEase(ease);
    m.RotateEuler(turned.Get(), turned.Set(), glm::vec3(30, 45, 60), 0.7f).SetEase(ease);
    RunFor(m, 0.7f);
    EXPECT_EQ(m.ActiveCount(), 0u);
    // Exact comparison on purpose: computing start + (end - start) in floats can miss the end by a
    // bit, so the last write has to be the end value itself.
    EXPECT_EQ(f.value, 0.3f);
    EXPECT_EQ(v2.value, glm::vec2(0.3f, 1.1f));
    EXPECT_EQ(v3.value, glm::vec3(-0.1f, 0.2f, 9.9f));
    EXPECT_EQ(colour.value, glm::vec4(0.9f, 0.1f, 0.3f, 0.7f));
    EXPECT_EQ(faded.value, glm::vec4(0.2f, 0.4f, 0.6f, 0.1f));  // only alpha moves
    EXPECT_EQ(rotation.value, endRotation);
    // The expected rotation is built with the same conversion from degrees, so even quaternions
    // can be compared exactly.
    EXPECT_EQ(turned.value, glm::quat(glm::radians(glm::vec3(30, 45, 60))));
    f.value = 0.1f;  // restart the next ease from the same place
  }
}

// Halfway through, OutQuad gives 1 - 0.5 x 0.5 = 0.75 of the range, hence 7.5 of 10, where linear
// gives 5. The first tween sets no ease, which pins the default.
TEST(Tween, ProgressFollowsTheEaseWithOutQuadByDefault) {
  TweenManager m;
  Animated<float> a, b;
  m.To(a.Get(), a.Set(), 10.0f, 1.0f);
  m.To(b.Get(), b.Set(), 10.0f, 1.0f).SetEase(Ease::Linear);
  m.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(a.value, 7.5f);
  EXPECT_FLOAT_EQ(b.value, 5.0f);
}

TEST(Tween, RelativeEndIsAddedToTheStartReadWhenTheDelayEnds) {
  TweenManager m;
  Animated<float> x{1.0f};
  std::vector<float> startsSeen;
  m.To(x.Get(), x.Set(), 2.0f, 1.0f)
      .SetRelative()
      .SetDelay(0.5f)
      .SetEase(Ease::Linear)
      .OnStart([&] { startsSeen.push_back(x.value); });
  m.Update(0.25f, 0.25f);
  EXPECT_EQ(x.writes, 0) << "nothing is written while waiting";
  x.value = 4.0f;  // something else moves the value during the delay
  m.Update(0.5f, 0.5f);
  // OnStart comes before the first write of that same update. Had it come after, it would have
  // seen 4.5 instead of 4.
  EXPECT_EQ(startsSeen, std::vector<float>{4.0f});
  EXPECT_FLOAT_EQ(x.value, 4.5f);  // 0.25 s into a 1 s move from 4 to 6
  RunFor(m, 1.0f);
  EXPECT_EQ(x.value, 6.0f);
  EXPECT_EQ(startsSeen.size(), 1u);
}

TEST(Tween, LoopsEndWhereTheirTypeSays) {
  // The range is 0.75 wide, so half a loop is worth 0.375. At 1.5 s Restart is at 0.25 + 0.375 and
  // Yoyo at 1 - 0.375, both 0.625, while Incremental goes on from 1 to 1.375. Yoyo ends on the
  // start after an even number of loops and on the end after an odd one. Three Incremental loops
  // end at 0.25 + 3 x 0.75 = 2.5.
  struct Case {
    int loops;
    LoopType type;
    float atOneAndAHalf;
    float end;
  };
  // Linear 0 -> 1 over 1 s from 0.25 (so the start is not zero).
  const Case cases[] = {
      {2, LoopType::Restart, 0.625f, 1.0f},    {2, LoopType::Yoyo, 0.625f, 0.25f},
      {3, LoopType::Yoyo, 0.625f, 1.0f},       {2, LoopType::Incremental, 1.375f, 1.75f},
      {3, LoopType::Incremental, 1.375f, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loops) + " loops of type " + std::to_string(int(c.type)));
    TweenManager m;
    Animated<float> x{0.25f};
    int completes = 0;
    m.To(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
      ++completes;
    });
    m.Update(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(x.value, c.atOneAndAHalf);
    EXPECT_EQ(completes, 0);
    // Comes on top of the 1.5 s already played, so the last loop is well over and completion must
    // have been raised exactly once, not once per loop.
    RunFor(m, float(c.loops));
    EXPECT_EQ(x.value, c.end);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(m.ActiveCount(), 0u);
  }
}

TEST(Tween, EndlessLoopsKeepGoingUntilKilled) {
  TweenManager m;
  Animated<float> x;
  int completes = 0;
  TweenId id = m.To(x.Get(), x.Set(), 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
    ++completes;
  });
  // 0.125 has an exact float value, so 500 s of frames add up without rounding and end precisely
  // on a turn. A step such as 0.1 would drift and spoil the exact checks below.
  for (int i = 0; i < 4000; ++i) m.Update(0.125f, 0.125f);  // 1000 loops
  EXPECT_TRUE(m.IsActive(id));
  EXPECT_EQ(x.value, 0.0f);  // an even number of legs: back at the start
  // One more leg of 0.5 s stops exactly on the far turn, which must read as the end of that leg
  // and not as a jump back.
  m.Update(0.5f, 0.5f);
  EXPECT_EQ(x.value, 1.0f);
  EXPECT_EQ(completes, 0);
  m.Update(0.125f, 0.125f);
  EXPECT_TRUE(m.Complete(id));  // ends the current (backward) leg
  EXPECT_EQ(x.value, 0.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(m.IsActive(id));
}

TEST(Tween, KillStopsWithoutCompletingUnlessAskedTo) {
  TweenManager m;
  Animated<float> a, b;
  int aCompletes = 0, bCompletes = 0;
  TweenId ta = m.To(a.Get(), a.Set(), 1.0f, 1.0f).OnComplete([&] { ++aCompletes; });
  TweenId tb = m.To(b.Get(), b.Set(), 1.0f, 1.0f).OnComplete([&] { ++bCompletes; });
  m.Update(0.5f, 0.5f);
  const float aMid = a.value;
  EXPECT_TRUE(m.Kill(ta));
  // Completing takes effect inside the call: the end value is written and OnComplete has run
  // before the next update.
  EXPECT_TRUE(m.Kill(tb, true));
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_EQ(bCompletes, 1);
  RunFor(m, 1.0f);
  EXPECT_EQ(a.value, aMid) << "a killed tween writes nothing more";
  EXPECT_EQ(aCompletes, 0);
  EXPECT_EQ(bCompletes, 1);
  EXPECT_FALSE(m.IsActive(ta));
  EXPECT_FALSE(m.Kill(ta)) << "a dead id is refused, not reused";
}

TEST(Tween, KillingFromInsideCallbacksIsSafe) {
  TweenManager m;
  Animated<float> self, later, completer;
  int selfCompletes = 0, laterCompletes = 0;
  // The ids are declared first because the callbacks capture them by reference and read them only
  // when they run, after the assignments below.
  TweenId selfId{}, laterId{};
  // Kills itself from its own update: no more writes, no completion.
  selfId = m.To(self.Get(), self.Set(), 1.0f, 1.0f)
               .OnUpdate([&] {
                 // OnUpdate comes after the frame's write, so the count already includes it.
                 // Killing at 2 must therefore leave it at 2.
                 if (self.writes == 2) m.Kill(selfId);
               })
               .OnComplete([&] { ++selfCompletes; });
  // Kills a tween that comes after it in this very Update: that one is not written this frame.
  m.To(completer.Get(), completer.Set(), 1.0f, 1.0f).OnUpdate([&] {
    // This runs in the third frame, before the later tween has had its turn. That tween must stay
    // at two writes, so a kill has to count for the rest of the same update.
    if (completer.writes == 3) {
      m.Kill(laterId);
      m.Kill(selfId, true);  // already dead: refused, no completion
    }
  });
  laterId = m.To(later.Get(), later.Set(), 1.0f, 1.0f).OnComplete([&] { ++laterCompletes; });
  // Completes itself from its own complete-on-kill callback chain without double calls.
  int chainCompletes = 0;
  // The first OnUpdate completes its own tween, which jumps to 1 and raises OnComplete while the
  // update that called it is still running. That update must not complete it a second time.
  Animated<float> chain;
  TweenId chainId{};
  chainId = m.To(chain.Get(), chain.Set(), 1.0f, 1.0f).OnUpdate([&] { m.Kill(chainId, true); }).OnComplete([&] {
    ++chainCompletes;
  });

  RunFor(m, 1.0f, 0.1f);
  EXPECT_EQ(self.writes, 2);
  EXPECT_EQ(selfCompletes, 0);
  EXPECT_EQ(later.writes, 2);
  EXPECT_EQ(laterCompletes, 0);
  EXPECT_EQ(completer.value, 1.0f);
  EXPECT_EQ(chain.value, 1.0f);
  EXPECT_EQ(chainCompletes, 1);
  EXPECT_EQ(m.ActiveCount(), 0u);
}

TEST(Tween, TweensMadeDuringUpdateStartOnTheNextOne) {
  TweenManager m;
  Animated<float> first, second;
  // A zero delay fires in the first update, so the new tween appears while tweens are being
  // advanced. It waits for the next update and shows 0.25 after the second one, a frame behind the
  // first tween at 0.5.
  m.DelayedCall(0.0f, [&] { m.To(second.Get(), second.Set(), 1.0f, 1.0f).SetEase(Ease::Linear); });
  m.To(first.Get(), first.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
  m.Update(0.25f, 0.25f);
  EXPECT_EQ(second.writes, 0);
  m.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(first.value, 0.5f);
  EXPECT_FLOAT_EQ(second.value, 0.25f);
}

TEST(Tween, IgnoringTimeScaleRunsOnUnscaledTime) {
  TweenManager m;
  Animated<float> scaled, unscaled;
  int scaledCalls = 0, unscaledCalls = 0;
  m.To(scaled.Get(), scaled.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
  m.To(unscaled.Get(), unscaled.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  m.DelayedCall(0.5f, [&] { ++scaledCalls; });
  m.DelayedCall(0.5f, [&] { ++unscaledCalls; }).SetIgnoreTimeScale();
  // The first argument is scaled time and the second is unscaled, so a pause is a zero in the
  // first with real time still passing in the second.
  m.Update(0.0f, 0.75f);  // the game is paused
  EXPECT_EQ(scaled.value, 0.0f);
  EXPECT_FLOAT_EQ(unscaled.value, 0.75f);
  EXPECT_EQ(scaledCalls, 0);
  EXPECT_EQ(unscaledCalls, 1);
  // Brings scaled time to 0.5, when the scaled call falls due. The unscaled one has already fired
  // and must not fire again, though its clock is now at 1.25.
  m.Update(0.5f, 0.5f);
  EXPECT_EQ(scaledCalls, 1);
  EXPECT_EQ(unscaledCalls, 1);
}

TEST(Tween, DelayedCallFiresOnceAndCanBeKilled) {
  TweenManager m;
  int fired = 0, killed = 0;
  m.DelayedCall(1.0f, [&] { ++fired; });
  TweenId k = m.DelayedCall(1.0f, [&] { ++killed; });
  m.Update(0.75f, 0.75f);
  EXPECT_EQ(fired, 0);
  m.Kill(k);
  m.Update(0.25f, 0.25f);
  // A long extra frame, to show that the call does not repeat and the killed one stays silent.
  m.Update(5.0f, 5.0f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(killed, 0);
}

// An owner is either an address or a number, and KillOwner returns how many tweens it ended. Two
// tweens share the address and two share 42, so killing by the address must leave the second pair
// running.
TEST(Tween, KillOwnerKillsEverythingOfThatTargetOnly) {
  TweenManager m;
  Animated<float> a, b, c;
  int blobKey = 0;  // any address works as a key
  TweenId a1 = m.To(a.Get(), a.Set(), 1.0f, 1.0f).SetOwner(&blobKey);
  TweenId a2 = m.Punch(a.Get(), a.Set(), 1.0f, 1.0f).SetOwner(&blobKey);
  TweenId b1 = m.To(b.Get(), b.Set(), 1.0f, 1.0f).SetOwner(uint64_t{42});
  int completes = 0;
  TweenId c1 = m.To(c.Get(), c.Set(), 5.0f, 1.0f).SetOwner(uint64_t{42}).OnComplete([&] { ++completes; });
  m.Update(0.5f, 0.5f);
  EXPECT_EQ(m.KillOwner(&blobKey), 2);
  EXPECT_FALSE(m.IsActive(a1));
  EXPECT_FALSE(m.IsActive(a2));
  EXPECT_TRUE(m.IsActive(b1));
  EXPECT_EQ(m.KillOwner(uint64_t{0}), 0) << "no owner is not a target";
  // With completion asked for, the owned tweens go to their end values and raise OnComplete, just
  // as a single completing kill does.
  EXPECT_EQ(m.KillOwner(uint64_t{42}, true), 2);
  EXPECT_EQ(c.value, 5.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(m.IsActive(c1));
}

// Both tweens last equally long, so the result depends on the order of creation and not on which
// one finishes later.
TEST(Tween, NewerTweenOnTheSameValueWins) {
  TweenManager m;
  Animated<float> x;
  m.To(x.Get(), x.Set(), 10.0f, 1.0f);
  m.To(x.Get(), x.Set(), -10.0f, 1.0f);
  RunFor(m, 1.0f);
  EXPECT_EQ(x.value, -10.0f);
}

TEST(Tween, RotationsTakeTheWayAsked) {
  TweenManager m;
  const glm::vec3 forward(1, 0, 0);
  Animated<glm::quat> spin{glm::angleAxis(0.3f, glm::vec3(0, 0, 1))};
  const glm::quat spinStart = spin.value;
  Animated<glm::quat> slerp{glm::quat(1, 0, 0, 0)};
  // A full turn begins and ends on the same orientation, so interpolating between the two
  // quaternions would not move at all. The turn has to be followed through its angles.
  m.RotateEuler(spin.Get(), spin.Set(), glm::vec3(0, 360, 0), 1.0f).SetRelative().SetEase(Ease::Linear);
  m.To(slerp.Get(), slerp.Set(), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), 1.0f).SetEase(Ease::Linear);
  m.Update(0.5f, 0.5f);
  // Half a full spin turns the local forward round; a slerp to 90 degrees is at 45.
  glm::vec3 halfSpin = spin.value * forward;
  // The turn is applied in the object's own space, so it comes first and the start rotation after
  // it. Comparing a rotated vector also avoids the sign of the quaternion, since q and -q are the
  // same rotation.
  glm::vec3 expectHalf = spinStart * (glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)) * forward);
  EXPECT_NEAR(glm::distance(halfSpin, expectHalf), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::degrees(glm::angle(slerp.value)), 45.0f, 1e-3f);
  RunFor(m, 1.0f);
  EXPECT_EQ(spin.value, spinStart) << "a relative full turn ends on the start, bit for bit";
}

TEST(Tween, BadSettingsAreReportedAndMadeSafe) {
  Log::SetStderr(false);
  LogCapture log;
  TweenManager m;
  Animated<float> x;
  EXPECT_FALSE(m.To(nullptr, x.Set(), 1.0f, 1.0f).IsActive());
  // Negative duration, zero loops and a delay that is not a number: each is reported, and the
  // tween still plays.
  m.To(x.Get(), x.Set(), 2.0f, -1.0f).SetLoops(0).SetDelay(std::nanf(""));
  m.To(x.Get(), x.Set(), 3.0f, 0.0f).SetLoops(-1);  // endless and instant: played once
  // A frame of no length is enough to finish both, so neither the bad delay nor the bad duration
  // may leave anything to wait for. The value is 3 because the tween made second writes last.
  m.Update(0.0f, 0.0f);
  EXPECT_EQ(x.value, 3.0f);
  EXPECT_EQ(m.ActiveCount(), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "getter and a setter"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "duration"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "loop count 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "delay"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "endless tween of no length"));
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
