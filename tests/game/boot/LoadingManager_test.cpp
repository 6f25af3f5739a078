/*
 * Drives the loading manager with fake steps to pin down its order, its progress sum and its
 * handling of failures. A test attaches the manager and its steps through Build, then advances the
 * engine by whole fixed steps; the first of them starts the list. From there a step either reports
 * by itself from inside Load or waits for the test to call Report, and the test reads the outcome
 * from the manager, the shared order list and the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeStep.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/boot/LoadingManager.h"
#include "services/EventLog.h"
#include "services/OutsideServices.h"

namespace gloop {
namespace {

using testing_support::FakeStep;

// A step is critical unless its definition says otherwise, so a list spells the flag out just
// where a failure may be passed over.
struct StepDef {
  std::string label;
  int32_t priority;
  int32_t weight;
  bool critical = true;
};

struct LoadingManagerTest : ::testing::Test {
  Engine engine;
  LogCapture log;
  LoadingManager* manager = nullptr;
  std::vector<FakeStep*> steps;
  std::vector<std::string> order;

  // The manager first, then the steps in attachment order, as the boot object carries them.
  void Build(const std::vector<StepDef>& defs) {
    Log::SetStderr(false);
    GameObject& boot = engine.GetScene().CreateObject("Boot");
    manager = boot.AddComponent<LoadingManager>();
    for (const StepDef& d : defs) {
      FakeStep* s = boot.AddComponent<FakeStep>();
      s->label = d.label;
      s->priority = d.priority;
      s->weight = d.weight;
      s->critical = d.critical;
      s->order = &order;
      steps.push_back(s);
    }
  }
  // A frame as long as the fixed interval advances the simulation by one fixed step, so n frames
  // make n steps.
  void FixedSteps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(engine.Time().FixedDeltaTime());
  }
  // stoi stops at the percent sign, so "17%" gives 17.
  int Percent() const { return std::stoi(manager->Percentage()); }
};

// The shipped list: three steps of priority 10, the save data at 15, the scene last.
const std::vector<StepDef> kShipped = {
    {"services", 10, 5}, {"remote", 10, 5}, {"ads", 10, 5, false}, {"save", 15, 10}, {"scene", INT32_MAX, 3}};

TEST_F(LoadingManagerTest, RunsByPriorityWithEqualPrioritiesInAttachmentOrder) {
  Build({{"scene", INT32_MAX, 3}, {"save", 15, 10}, {"a", 10, 5}, {"b", 10, 5}, {"c", 10, 5}});
  // Setting the flag after Build is early enough, because a step is first loaded during a frame
  // and not when it is attached.
  for (FakeStep* s : steps) s->reportOnLoad = true;
  FixedSteps(1);
  // Five loads fit into one fixed step because a report made inside Load starts the next step at
  // once.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "save", "scene"}));
  // 3 + 10 + 5 + 5 + 5 = 28.
  EXPECT_EQ(manager->TotalWeight(), 28);
}

TEST_F(LoadingManagerTest, BarEasesToSeventeenPercentAfterTheFirstStepWithoutJumping) {
  Build(kShipped);
  FixedSteps(1);
  ASSERT_EQ(manager->CurrentComponent(), steps[0]);
  EXPECT_EQ(manager->Description(), "services running");
  steps[0]->Report(true);
  FixedSteps(1);
  EXPECT_FLOAT_EQ(manager->BarValue(), 0.25f) << "5 % of the gap of 5";
  int last = Percent();
  bool reached = false;
  for (int i = 0; i < 400; ++i) {
    FixedSteps(1);
    int now = Percent();
    // The first move, 0.25 of 28, is about 0.9 percent and later moves shrink with the gap, so the
    // label cannot skip a number.
    EXPECT_LE(now - last, 1) << "at fixed step " << i;
    // The bar heads for 5 of 28, which is 17.86 percent and is cut to 17.
    EXPECT_LE(now, 17);
    last = now;
    reached = reached || now == 17;
  }
  EXPECT_TRUE(reached);
}

TEST_F(LoadingManagerTest, NonCriticalFailureCountsItsWeightAndGoesOn) {
  Build({{"ads", 10, 5, false}, {"next", 20, 5}});
  FixedSteps(1);
  steps[0]->Report(false);
  EXPECT_EQ(manager->LoadedWeight(), 5);
  EXPECT_EQ(manager->CurrentComponent(), steps[1]);
  EXPECT_FALSE(manager->IsHeld());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Loading] Failed to load non-critical component. Error: ads broke"));
  // Just one report has been made, so this line stands for the step that failed: passing over a
  // failure is logged as loaded too.
  EXPECT_TRUE(log.Contains("Loaded component Boot (FakeStep)"));
}

TEST_F(LoadingManagerTest, CriticalFailureHoldsThenALaterSuccessResumesCountingTheWeightTwice) {
  Build({{"services", 10, 5}, {"next", 20, 5}});
  FixedSteps(1);
  steps[0]->Report(false);
  EXPECT_TRUE(manager->IsHeld());
  EXPECT_EQ(manager->HeldLine(), "services broke");
  EXPECT_EQ(steps[1]->loads, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Loading] Failed to load critical component. Error: services broke"));
  int before = steps[0]->localUpdates;
  FixedSteps(10);
  EXPECT_EQ(steps[0]->localUpdates, before + 10) << "a held step keeps being polled";
  steps[0]->Report(true);
  EXPECT_FALSE(manager->IsHeld());
  EXPECT_EQ(steps[1]->loads, 1);
  // The failure counted 5 and the later success another 5, so the sum is already 10 although the
  // second step has not reported.
  EXPECT_EQ(manager->LoadedWeight(), 10);
  // The last report pushes the sum past the total: bar and percentage stop at full.
  steps[1]->Report(true);
  EXPECT_EQ(manager->LoadedWeight(), 15);
  // Closing 5 percent of the gap per step leaves practically nothing of it after 600 steps, so the
  // bar can be compared with its full value.
  FixedSteps(600);
  EXPECT_FLOAT_EQ(manager->BarValue(), 10.0f);
  EXPECT_EQ(manager->Percentage(), "100%");
}

TEST_F(LoadingManagerTest, RetryStartsTheHeldStepAgain) {
  Build({{"save", 15, 10}});
  FixedSteps(1);
  steps[0]->Report(false);
  ASSERT_TRUE(manager->IsHeld());
  manager->Retry();
  EXPECT_EQ(steps[0]->loads, 2);
  EXPECT_FALSE(manager->IsHeld());
  manager->Retry();  // nothing held: nothing happens
  EXPECT_EQ(steps[0]->loads, 2);
}

TEST_F(LoadingManagerTest, FinishingTheListLogsAndSendsTheGameStartEvent) {
  Build({{"a", 10, 5}, {"b", 20, 5}});
  for (FakeStep* s : steps) s->reportOnLoad = true;
  FixedSteps(1);
  EXPECT_EQ(manager->CurrentComponent(), nullptr);
  EXPECT_TRUE(log.Contains("Adlume Initialization Finished"));
  const auto& lines = engine.Service<OutsideServices>().Events().RecentLines();
  // Exactly one event is expected, so a second start event or one sent per step would fail here.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.back().find("\"name\":\"gameStarted\""), std::string::npos);
}

}  // namespace
}  // namespace gloop
