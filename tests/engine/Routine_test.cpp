/*
 * Runs coroutines on a component inside a real engine and checks when each one resumes, mostly
 * through a log of labels stamped with the fixed step count. A test starts routines or delayed
 * calls, then moves time forward by hand with Engine::Frame, so the results follow the seconds
 * passed in. The last test uses a component of its own that posts a call from Update, to pin down
 * which time a delay counts from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace gloop {
namespace {

class Runner : public Component {
  GLOOP_COMPONENT(Runner)
 public:
  std::vector<std::string> log;
  Engine* e = nullptr;
  // The stamp is the number of fixed steps run so far, so "fixed1@1" shows both that the line ran
  // and in which step.
  void Mark(const std::string& what) {
    log.push_back(what + "@" + std::to_string(engine().Time().FixedStepCount()));
  }
};

Routine Steps(Runner& r) {
  r.Mark("begin");
  co_await NextFixedStep();
  r.Mark("fixed1");
  co_await NextFixedStep();
  r.Mark("fixed2");
}

Routine Seconds(Runner& r, double s) {
  co_await WaitForSeconds(s);
  r.Mark("after");
}

Routine Child(Runner& r) {
  r.Mark("child");
  co_await NextFrame();
  r.Mark("child-done");
}

Routine Parent(Runner& r) {
  co_await Child(r);
  r.Mark("parent");
}

struct RoutineTest : ::testing::Test {
  Engine engine;
  Runner* runner = engine.GetScene().CreateObject("R").AddComponent<Runner>();
};

TEST_F(RoutineTest, FixedStepWaitsResumeOnceEachStep) {
  runner->StartRoutine(Steps(*runner));
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin@0"})) << "runs at once up to its first wait";
  engine.Frame(0.04);  // two fixed steps in one frame
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin@0", "fixed1@1", "fixed2@2"}));
}

TEST_F(RoutineTest, GameSecondsResumeOnTheFirstFrameThatReachesThem) {
  runner->StartRoutine(Seconds(*runner, 0.1));
  // Four frames reach 0.08, short of 0.1. The fifth reaches 0.10 and must resume the routine,
  // hence the stamp 5; the sixth shows that it does not resume again.
  for (int i = 0; i < 4; ++i) engine.Frame(0.02);
  EXPECT_TRUE(runner->log.empty());
  engine.Frame(0.02);
  engine.Frame(0.02);
  ASSERT_EQ(runner->log.size(), 1u);
  EXPECT_EQ(runner->log[0], "after@5");
}

TEST_F(RoutineTest, PausedGameHoldsGameSecondsButNotRealSeconds) {
  bool real = false;
  // The closure needs a name that outlives the wait: a coroutine lambda reads its captures through
  // the closure object, so a temporary would leave them dangling after the first suspension.
  auto realWait = [&]() -> Routine {
    co_await WaitForSecondsRealtime(0.05);
    real = true;
  };
  runner->StartRoutine(Seconds(*runner, 0.05));
  runner->StartRoutine(realWait());
  engine.SetPaused(true);
  for (int i = 0; i < 5; ++i) engine.Frame(0.02);
  EXPECT_TRUE(real);
  EXPECT_TRUE(runner->log.empty());
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideItsCaller) {
  runner->StartRoutine(Parent(*runner));
  engine.Frame(0.02);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"child@0", "child-done@1", "parent@1"}));
}

TEST_F(RoutineTest, DisableOrDestroyStopsRoutinesAndStopAllFromInside) {
  RoutineId id = runner->StartRoutine(Seconds(*runner, 0.02));
  // Enabling the component again must not revive this routine: its "after" would be a third log
  // entry in the size check below.
  runner->SetEnabled(false);
  EXPECT_FALSE(engine.Routines().IsRunning(id));
  runner->SetEnabled(true);
  auto selfStop = [](Runner& r) -> Routine {
    r.Mark("tick");
    co_await NextFrame();
    r.Mark("tick");
    r.StopAllRoutines();  // the running frame is kept until it suspends
    co_await NextFrame();
    r.Mark("never");
  };
  runner->StartRoutine(selfStop(*runner));
  // Ten seconds never pass here, so the count of zero proves that StopAllRoutines, called from the
  // other routine, ended this one too.
  runner->StartRoutine(Seconds(*runner, 10.0));
  for (int i = 0; i < 5; ++i) engine.Frame(0.02);
  EXPECT_EQ(runner->log.size(), 2u);
  EXPECT_EQ(engine.Routines().Count(), 0u);
  runner->StartRoutine(Seconds(*runner, 1.0));
  engine.GetScene().Destroy(runner->gameObject());
  engine.Frame(0.02);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndDelayedCallsInOrder) {
  int flag = 0;
  std::vector<int> order;
  auto waiter = [&]() -> Routine {
    co_await WaitUntil([&] { return flag == 1; });
    order.push_back(0);
  };
  runner->StartRoutine(waiter());
  // Calls run by due time, not by order of posting: 1 is posted second but runs first. Calls due
  // together, 2 and 3, keep their posting order.
  runner->Invoke(0.04f, [&] { order.push_back(2); });
  runner->Invoke(0.02f, [&] { order.push_back(1); });
  runner->Invoke(0.04f, [&] { order.push_back(3); });
  engine.Frame(0.02);
  // In the second frame the waiter sees the flag and adds 0 before the calls due at 0.04 run.
  flag = 1;
  engine.Frame(0.02);
  EXPECT_EQ(order, (std::vector<int>{1, 0, 2, 3}));
  runner->Invoke(0.04f, [&] { order.push_back(9); });
  engine.GetScene().Destroy(runner->gameObject());
  engine.Frame(0.02);
  engine.Frame(0.02);
  EXPECT_EQ(order.back(), 3) << "a destroyed owner's call is dropped";
}

}  // namespace
}  // namespace gloop

namespace gloop {
namespace {

class LateInvoker : public Component {
  GLOOP_COMPONENT(LateInvoker)
 public:
  double firedAt = -1.0, fixedSawTime = -1.0;
  bool posted = false;
  void FixedUpdate() override {
    if (fixedSawTime < 0) fixedSawTime = engine().Time().TimeAsDouble();
  }
  void Update() override {
    if (posted || engine().Time().FrameCount() < 3) return;
    posted = true;
    // Posted at 0.06, the call is due at 0.16, which the eighth frame reaches.
    Invoke(0.1f, [this] { firedAt = engine().Time().TimeAsDouble(); });
  }
};

TEST(DelayedCalls, CountFromTheTimeOfTheCallAndFixedStepsSeeTheirOwnTime) {
  Engine engine;
  auto* c = engine.GetScene().CreateObject("I").AddComponent<LateInvoker>();
  for (int i = 0; i < 20; ++i) engine.Frame(0.02);
  EXPECT_NEAR(c->firedAt, 0.06 + 0.1, 1e-9) << "posted at 0.06 in the third frame";
  EXPECT_NEAR(c->fixedSawTime, 0.02, 1e-9) << "the first step's own time";
}

}  // namespace
}  // namespace gloop
