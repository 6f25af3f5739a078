/*
 * Tweens placed on a sequence are run here frame by frame, and the order, time and values they
 * produce are compared with a timeline worked out by hand. A test builds children through the
 * manager, hands them to a sequence, then advances both of the manager's clocks by equal amounts.
 * Callbacks append to a shared list of stamped names, while small value holders keep the last
 * written value and a count of writes. Looping, nesting, killing, completing from inside a
 * callback and refused edits are covered. Children must be added before the first update that
 * starts their sequence.
 */
#include "engine/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTestValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloop {
namespace {

using test::Animated;

// Records what happened at which time, so a test compares one readable list.
struct Timeline {
  float now = 0.0f;
  std::vector<std::string> events;
  // The clock is read when the callback runs, not when it is made. The closure holds a pointer to
  // this Timeline, so the object must stay in place while callbacks can still fire. Four
  // characters give "0.50" below ten seconds and "10.0" from ten on.
  std::function<void()> Mark(std::string name) {
    return [this, name] { events.push_back(name + "@" + std::to_string(now).substr(0, 4)); };
  }
};

// The clock moves before the update, so an event carries the time at the end of the frame in which
// it fired. A callback placed at 0 is therefore stamped 0.50 when the frames last 0.5 s.
void Step(TweenManager& m, Timeline& tl, float dt, int frames) {
  for (int i = 0; i < frames; ++i) {
    tl.now += dt;
    m.Update(dt, dt);
  }
}

TEST(Sequence, PlacesAppendJoinInsertIntervalsAndCallbacksOnOneTimeline) {
  TweenManager m;
  Timeline tl;
  Animated<float> x, y;
  auto seq = m.Sequence().OnComplete(tl.Mark("done"));
  seq.Append(m.To(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).OnStart(tl.Mark("A")).OnComplete(tl.Mark("A.end")))
      .Join(m.To(y.Get(), y.Set(), 1.0f, 0.5f).SetEase(Ease::Linear).OnStart(tl.Mark("B")))
      .AppendInterval(0.5f)
      .AppendCallback(tl.Mark("cb"))
      .Append(m.To(x.Get(), x.Set(), 1.0f, 1.0f).SetRelative().SetEase(Ease::Linear).OnStart(tl.Mark("C")))
      .InsertCallback(0.25f, tl.Mark("early"))
      .PrependInterval(0.5f);
  // Shifted by half a second: A and B at 0.5, "early" at 0.75, cb and C at 2, end at 3.
  Step(m, tl, 0.25f, 5);
  // At 1.25 s A is 0.75 s into its linear second, while B, half as long, has already ended on 1.
  EXPECT_FLOAT_EQ(x.value, 0.75f);
  EXPECT_FLOAT_EQ(y.value, 1.0f);
  // At 2.5 s C is halfway. Its relative end is 1 + 1 = 2, which holds only if the start is taken
  // when C begins and not when it is appended, when x was still 0.
  Step(m, tl, 0.25f, 5);
  EXPECT_FLOAT_EQ(x.value, 1.5f) << "C read its start (A's end) when it began";
  Step(m, tl, 0.25f, 4);
  EXPECT_EQ(tl.events, (std::vector<std::string>{"A@0.50", "B@0.50", "early@0.75", "A.end@1.50", "cb@2.00",
                                                 "C@2.00", "done@3.00"}));
  EXPECT_EQ(x.value, 2.0f);
  EXPECT_EQ(m.ActiveCount(), 0u);
}

// The timeline is 0.7 + 0.2 + 0.3 = 1.2 s long, so a single 10 s frame jumps over it whole. Every
// event gets the same stamp, which leaves their order in the list as the thing being checked.
TEST(Sequence, OneBigStepFiresEverythingInOrderAndLandsExactly) {
  TweenManager m;
  Timeline tl;
  Animated<float> x{0.1f};
  m.Sequence()
      .Append(m.To(x.Get(), x.Set(), 0.3f, 0.7f).OnComplete(tl.Mark("first")))
      .AppendCallback(tl.Mark("between"))
      .Append(m.To(x.Get(), x.Set(), 0.7f, 0.3f).SetDelay(0.2f).OnStart(tl.Mark("second")))
      .OnComplete(tl.Mark("done"));
  Step(m, tl, 10.0f, 1);
  EXPECT_EQ(tl.events, (std::vector<std::string>{"first@10.0", "between@10.0", "second@10.0", "done@10.0"}));
  EXPECT_EQ(x.value, 0.7f);
}

TEST(Sequence, ChildrenMoveOnlyWithTheirSequence) {
  TweenManager m;
  Animated<float> x;
  TweenId child = m.To(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
  m.Sequence().Append(child).SetDelay(1.0f).SetEase(Ease::InQuad);
  // Still inside the sequence's own 1 s delay. A child that ran by itself would have written by
  // now.
  m.Update(0.75f, 0.75f);
  EXPECT_EQ(x.writes, 0);
  // At 1.5 s the sequence is 0.5 s into its 1 s length. InQuad turns 0.5 into 0.25, and the linear
  // child is placed at that eased time.
  m.Update(0.75f, 0.75f);
  EXPECT_FLOAT_EQ(x.value, 0.25f) << "the sequence's ease reshapes its children's time";
  EXPECT_TRUE(m.IsActive(child));
}

TEST(Sequence, RestartLoopsRewindAndReplayCallbacks) {
  TweenManager m;
  Timeline tl;
  Animated<float> x;
  int completes = 0;
  m.Sequence()
      .AppendCallback(tl.Mark("start"))
      .Append(m.To(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear))
      .Append(m.To(x.Get(), x.Set(), 2.0f, 1.0f).SetEase(Ease::Linear))
      .AppendCallback(tl.Mark("end"))
      .SetLoops(2)
      .OnComplete([&] { ++completes; });
  Step(m, tl, 0.5f, 5);  // 2.5 s: half-way through the second loop's first move (which began at 2)
  EXPECT_FLOAT_EQ(x.value, 0.5f);
  Step(m, tl, 0.5f, 3);
  // The frame ending at 2.0 closes the first loop and opens the second, so "end" must come before
  // "start" under the same stamp. OnComplete belongs to the whole run, not to each loop.
  EXPECT_EQ(tl.events, (std::vector<std::string>{"start@0.50", "end@2.00", "start@2.00", "end@4.00"}));
  EXPECT_EQ(x.value, 2.0f);
  EXPECT_EQ(completes, 1);
}

TEST(Sequence, YoyoPlaysBackwardsAndEndsOnTheStart) {
  TweenManager m;
  Timeline tl;
  Animated<glm::vec3> p{{1.0f, 1.0f, 1.0f}};
  m.Sequence()
      .Append(m.To(p.Get(), p.Set(), glm::vec3(2, 1, 1), 1.0f).SetEase(Ease::Linear))
      .AppendCallback(tl.Mark("mid"))
      .Append(m.To(p.Get(), p.Set(), glm::vec3(2, 3, 1), 1.0f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  // One pass takes 2 s, so at 3 s the second move has been undone and the first is about to be.
  // The callback between them is crossed once each way, at 1 s and at 3 s.
  Step(m, tl, 0.5f, 6);  // one second into the way back
  EXPECT_EQ(p.value, glm::vec3(2, 1, 1));
  Step(m, tl, 0.5f, 1);
  EXPECT_FLOAT_EQ(p.value.x, 1.5f);
  // These frames reach 4.5 s, past the end at 4 s, so the value must have stopped on the start.
  Step(m, tl, 0.5f, 2);
  EXPECT_EQ(p.value, glm::vec3(1, 1, 1));
  EXPECT_EQ(tl.events, (std::vector<std::string>{"mid@1.00", "mid@3.00"}));
}

// At 0.5 s the first child is halfway and the second has not begun. Completing must still play the
// rest in timeline order within that moment, while a plain kill leaves y unwritten and raises
// nothing.
TEST(Sequence, KillTakesTheChildrenAlongAndCompleteRunsThemToTheEnd) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    TweenManager m;
    Timeline tl;
    Animated<float> x, y;
    TweenId a = m.To(x.Get(), x.Set(), 1.0f, 1.0f).OnComplete(tl.Mark("a"));
    TweenId b = m.To(y.Get(), y.Set(), 4.0f, 1.0f).OnComplete(tl.Mark("b"));
    auto seq = m.Sequence().Append(a).AppendCallback(tl.Mark("cb")).Append(b).OnComplete(tl.Mark("done"));
    Step(m, tl, 0.5f, 1);
    EXPECT_TRUE(m.Kill(seq, complete));
    EXPECT_FALSE(m.IsActive(a));
    EXPECT_FALSE(m.IsActive(b));
    // Three more seconds would reveal a child that went on running without its sequence, or a
    // callback fired twice.
    Step(m, tl, 0.5f, 6);
    if (complete) {
      EXPECT_EQ(tl.events, (std::vector<std::string>{"a@0.50", "cb@0.50", "b@0.50", "done@0.50"}));
      EXPECT_EQ(y.value, 4.0f);
    } else {
      EXPECT_TRUE(tl.events.empty());
      EXPECT_EQ(y.writes, 0);
    }
  }
}

TEST(Sequence, CallbackKillingItsSequenceStopsTheRest) {
  TweenManager m;
  Timeline tl;
  Animated<float> x;
  // Declared ahead of the chain because the callback captures it by reference, and the id is known
  // only once the chain has been built.
  TweenId seqId{};
  seqId = m.Sequence()
              .AppendCallback(tl.Mark("one"))
              .AppendCallback([&] { m.Kill(seqId); })
              .AppendCallback(tl.Mark("never"))
              .Append(m.To(x.Get(), x.Set(), 1.0f, 1.0f))
              .OnComplete(tl.Mark("never done"));
  Step(m, tl, 0.5f, 4);
  EXPECT_EQ(tl.events, std::vector<std::string>{"one@0.50"});
  EXPECT_EQ(x.writes, 0);
  EXPECT_EQ(m.ActiveCount(), 0u);
}

// The completing call comes from the middle of the sequence's own pass over its callbacks. It has
// to play "two" and "three" at once, although "three" lies a second ahead, and the interrupted
// pass must not play them again afterwards.
TEST(Sequence, CallbackCompletingItsSequenceFiresEachCallbackOnce) {
  TweenManager m;
  Timeline tl;
  TweenId seqId{};
  seqId = m.Sequence()
              .AppendCallback(tl.Mark("one"))
              .AppendCallback([&] { m.Complete(seqId); })
              .AppendCallback(tl.Mark("two"))
              .AppendInterval(1.0f)
              .AppendCallback(tl.Mark("three"))
              .OnComplete(tl.Mark("done"));
  Step(m, tl, 0.25f, 1);
  EXPECT_EQ(tl.events, (std::vector<std::string>{"one@0.25", "two@0.25", "three@0.25", "done@0.25"}));
}

// The inner sequence lasts 2 x 0.5 = 1 s and the outer loop 0.5 + 1 = 1.5 s, so the whole takes 3
// s. The inner turn falls at 0.5 + 0.5 = 1 s and again at 1.5 + 1 = 2.5 s.
TEST(Sequence, NestedSequencesLoopWithTheirParent) {
  TweenManager m;
  Timeline tl;
  Animated<float> x;
  auto inner = m.Sequence()
                   .Append(m.To(x.Get(), x.Set(), 1.0f, 0.5f).SetEase(Ease::Linear))
                   .AppendCallback(tl.Mark("inner"))
                   .SetLoops(2, LoopType::Yoyo);
  m.Sequence().AppendInterval(0.5f).Append(inner).SetLoops(2);
  Step(m, tl, 0.25f, 4);
  EXPECT_EQ(x.value, 1.0f);
  Step(m, tl, 0.25f, 2);
  EXPECT_EQ(x.value, 0.0f);
  Step(m, tl, 0.25f, 2);
  EXPECT_EQ(x.value, 0.0f) << "the outer restart waits its interval at the start value";
  Step(m, tl, 0.25f, 6);
  EXPECT_EQ(x.value, 0.0f);
  // The inner callback sits where the yoyo turns: one call per turn.
  EXPECT_EQ(tl.events, (std::vector<std::string>{"inner@1.00", "inner@2.50"}));
  EXPECT_EQ(m.ActiveCount(), 0u);
}

// The checks use EXPECT, which carries on after a failure, so the last line still turns stderr
// back on for later tests. Refusals are recognised by fragments of the logged text, so rewording a
// message means changing it here too.
TEST(Sequence, RefusesWhatWouldBreakItsTimeline) {
  Log::SetStderr(false);
  LogCapture log;
  TweenManager m;
  Animated<float> x;
  TweenId running = m.To(x.Get(), x.Set(), 1.0f, 1.0f);
  // This update starts the tween, which is what makes it unfit to be appended below.
  m.Update(0.1f, 0.1f);
  auto seq = m.Sequence();
  EXPECT_FALSE(m.Append(seq, m.To(x.Get(), x.Set(), 1.0f, 1.0f).SetLoops(-1)));
  EXPECT_TRUE(log.Contains("endless"));
  EXPECT_FALSE(m.Append(seq, running));
  EXPECT_TRUE(log.Contains("already running"));
  TweenId child = m.To(x.Get(), x.Set(), 1.0f, 1.0f);
  EXPECT_TRUE(m.Append(seq, child));
  EXPECT_FALSE(m.Append(m.Sequence(), child)) << "one parent only";
  // The child's place on the timeline was settled when it was appended, so a later delay is
  // reported and dropped.
  m.SetDelay(child, 3.0f);
  EXPECT_TRUE(log.Contains("delay ignored"));
  EXPECT_FALSE(m.Append(seq, seq));
  // The sequence starts in this update, and from then on even an interval is refused.
  m.Update(0.1f, 0.1f);
  EXPECT_FALSE(m.AppendInterval(seq, 1.0f));
  EXPECT_TRUE(log.Contains("fixed once it starts"));
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
