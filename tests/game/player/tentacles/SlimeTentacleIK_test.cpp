/*
 * Follows one tentacle at a time through idle, reach, grab, pull and retract, checking on which
 * physics step each change happens and what it does to the prey. Tests assign the prey directly
 * with SetTarget instead of waiting for a search. Two helpers bring a tentacle to the start of a
 * grab or a pull, and the counting of steps begins there. Most expected numbers follow from the
 * 0.02 s step; one fixture uses 0.01 s to hit the exact middle of a pull.
 */
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/TypeRegistry.h"
#include "engine/render_model/Animator.h"
#include "game/health/EntityHealthEventSystem.h"
#include "game/player/tentacles/states/GrabState.h"
#include "game/player/tentacles/TentacleFixture.h"

namespace gloop {
namespace {

using testing::PreyDef;
using testing::SlimeDef;
using testing::TentacleFixture;

class SlimeTentacleIKTest : public TentacleFixture {
 protected:
  // Reach, then hold the prey until the grab has started.
  void GrabbedBy(SlimeTentacleIK& tentacle, AIController& prey) {
    tentacle.SetTarget(prey);
    ASSERT_GT(StepsUntil(tentacle, TentacleStateEnum::Grab), 0);
  }
  // A prey with no health left once the grab starts is pulled on the first step.
  void PulledBy(SlimeTentacleIK& tentacle, AIController& prey) {
    GrabbedBy(tentacle, prey);
    // Health is written directly, without a hit, so the grab finds the prey beaten on its next
    // step whatever the damage setting is.
    prey.Health()->Health = 0.0f;
    ASSERT_EQ(StepsUntil(tentacle, TentacleStateEnum::Pull), 1);
  }
};

TEST_F(SlimeTentacleIKTest, ReachWaitsUntilFullyShownThenGrabsOneStepLater) {
  LoadSlime();
  // With the distance already small enough, the dissolve effect is the only thing left to wait
  // for.
  AIController& prey = Prey({0.1f, 0.0f, 0.0f});  // body centre already within grab range of the root
  SlimeTentacleIK& tentacle = Tentacle();
  tentacle.SetTarget(prey);
  EXPECT_TRUE(prey.GetIsTargeted());
  int shownAt = -1, grabAt = -1;
  for (int n = 1; n <= 20 && grabAt < 0; ++n) {
    Steps(1);
    // The dissolve value runs from 1, hidden, to 0, fully shown. Grab is tested first so that the
    // step on which it starts is not also recorded as the one on which the tentacle became
    // visible.
    if (tentacle.GetState() == TentacleStateEnum::Grab) grabAt = n;
    else if (shownAt < 0 && tentacle.currentDissolveValue == 0.0f) shownAt = n;
  }
  ASSERT_GT(shownAt, 0);
  EXPECT_EQ(grabAt, shownAt + 1);
  // 0.1 s is five steps of 0.02 s, and the grab adds one; the limit of 7 leaves one more for
  // rounding in the float sum.
  EXPECT_LE(grabAt, 7) << "about 0.1 s of dissolving plus one step";
}

TEST_F(SlimeTentacleIKTest, HitsLandOnTheFirstGrabStepThenEverySecondStep) {
  LoadSlime({.damage = 10.0f});
  AIController& prey = Prey({2.0f, 0.0f, 0.0f});
  GrabbedBy(Tentacle(), prey);
  std::vector<float> health;
  for (int n = 0; n < 6; ++n) {
    Steps(1);
    health.push_back(prey.Health()->Health);
  }
  // 10 per second at one hit per 0.025 s of holding: 0.25 a hit.
  std::vector<float> expected{99.75f, 99.75f, 99.5f, 99.5f, 99.25f, 99.25f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(health[i], expected[i], 1e-4f) << "step " << i + 1;
}

TEST_F(SlimeTentacleIKTest, TheDefeatIsNoticedOnTheStepAfterTheLastHit) {
  struct Case {
    const char* name;
    float maxHealth;
    bool emptyAtGrab;
    int pullStep;
  } cases[] = {{"used up by the first hit", 0.25f, false, 2}, {"nothing left when the grab starts", 50.0f, true, 1}};
  LoadSlime({.tentacles = 2, .damage = 10.0f});
  size_t index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlimeTentacleIK& tentacle = Tentacle(index++);
    // The index was advanced on the line before, so the two prey stand at z = 2 and z = 4 and do
    // not share a place.
    AIController& prey = Prey({0.0f, 0.0f, 2.0f * float(index)}, {.maxHealth = c.maxHealth});
    GrabbedBy(tentacle, prey);
    if (c.emptyAtGrab) prey.Health()->Health = 0.0f;
    EXPECT_EQ(StepsUntil(tentacle, TentacleStateEnum::Pull), c.pullStep);
    EXPECT_EQ(prey.CurrentStateKind(), EntityStateEnum::Fall);
  }
}

TEST_F(SlimeTentacleIKTest, CritValueZeroNeverDoublesAndAThousandAlwaysDoubles) {
  LoadSlime({.tentacles = 2, .damage = 10.0f});
  size_t index = 0;
  for (auto [crit, perHit] : {std::pair{0.0f, 0.25f}, std::pair{1000.0f, 0.5f}}) {
    SCOPED_TRACE(crit);
    run.Property("CritChance").PropertyValue = crit;
    SlimeTentacleIK& tentacle = Tentacle(index++);
    AIController& prey = Prey({0.0f, 0.0f, 2.0f * float(index)});
    GrabbedBy(tentacle, prey);
    Steps(6);  // three hits
    // Three hits take 3 x 0.25 = 0.75 without a critical hit and 3 x 0.5 = 1.5 when each one is
    // doubled.
    EXPECT_NEAR(100.0f - prey.Health()->Health, 3.0f * perHit, 1e-4f);
  }
}

TEST_F(SlimeTentacleIKTest, ThePullArcsTwoUnitsHighShrinksNoFurtherThanMinScaleAndEatsAfterHalfASecond) {
  LoadSlime();
  Animator& head = run.Get<Animator>("Slime");
  AIController& prey = Prey({2.0f, 0.0f, 0.0f});
  // A starting scale other than 1 shows that the lower limit is relative: it is 0.4 x 2 = 0.8 and
  // not 0.4.
  prey.transform().SetLocalScale(glm::vec3(2.0f));
  int deaths = 0;
  bool byPlayer = false;
  Connection onDead = prey.Health()->EventSystem()->OnDead.Subscribe([&](bool isPlayer) {
    ++deaths;
    byPlayer = isPlayer;
  });
  SlimeTentacleIK& tentacle = Tentacle();
  PulledBy(tentacle, prey);
  EXPECT_TRUE(head.GetBool("isMouthOpen"));

  const glm::vec3 start{2.0f, 0.0f, 0.0f}, mouth{0.0f, 2.0f, 0.0f};
  float highest = 0.0f;
  int eatenAt = -1;
  for (int n = 1; n <= 30 && eatenAt < 0; ++n) {
    Steps(1);
    // Eating puts the prey's scale and rotation back, so the loop has to stop before the formulas
    // for a running pull are applied to it.
    if (deaths > 0) {
      eatenAt = n;
      break;
    }
    // The share of the 0.5 s pull that is done, 0.04 per step. On step 12 it is 0.48 and the rise
    // is 2 x (1 - 0.04) = 1.92; step 13 gives the same on the way down.
    float p = float(n) * 0.02f / 0.5f;
    glm::vec3 line = start + (mouth - start) * std::min(p, 1.0f);
    float rise = prey.transform().Position().y - line.y;
    EXPECT_NEAR(rise, 2.0f * (1.0f - std::abs(2.0f * p - 1.0f)), 1e-4f) << "step " << n;
    EXPECT_NEAR(prey.transform().Position().x, line.x, 1e-4f) << "step " << n;
    EXPECT_GE(prey.transform().LocalScale().x, 0.4f * 2.0f - 1e-5f) << "step " << n;
    // The scale shrinks in line with progress until 1 - p reaches 0.4 on step 15, and then stays
    // at 0.8.
    EXPECT_NEAR(prey.transform().LocalScale().x, 2.0f * std::max(1.0f - p, 0.4f), 1e-4f) << "step " << n;
    highest = std::max(highest, rise);
  }
  EXPECT_NEAR(highest, 1.92f, 1e-4f) << "the 0.02 s steps straddle the peak at 0.25 s";
  EXPECT_EQ(eatenAt, 25) << "a float sum of 0.02 s steps passes 0.5 s on the 25th";
  EXPECT_TRUE(byPlayer);
  EXPECT_EQ(tentacle.GetState(), TentacleStateEnum::Retract);
  EXPECT_FALSE(tentacle.HasTarget());
  EXPECT_EQ(prey.transform().LocalScale(), glm::vec3(2.0f)) << "the pooled enemy looks normal again";
  // A quaternion and its negative are the same rotation, so the absolute value of w is compared; 1
  // means no rotation.
  EXPECT_NEAR(std::abs(prey.transform().Rotation().w), 1.0f, 1e-6f);
  Steps(1);
  EXPECT_EQ(tentacle.GetState(), TentacleStateEnum::Idle);
  EXPECT_FALSE(head.GetBool("isMouthOpen"));
  EXPECT_EQ(tentacle.currentDissolveValue, 1.0f);
  // Counted again after the return to idle, to show that one prey dies once.
  EXPECT_EQ(deaths, 1);
}

class SlimeTentacleIKFineStep : public TentacleFixture {
 protected:
  // A quarter of a second is 12.5 steps of 0.02 s but exactly 25 of 0.01 s, so only the finer step
  // lands on the peak of the arc.
  SlimeTentacleIKFineStep() : TentacleFixture(EngineDef{.fixedDeltaTime = 0.01f}) {}
};

TEST_F(SlimeTentacleIKFineStep, ThePullPeaksAtExactlyTwoUnitsAtAQuarterSecond) {
  LoadSlime();
  AIController& prey = Prey({2.0f, 0.0f, 0.0f});
  SlimeTentacleIK& tentacle = Tentacle();
  tentacle.SetTarget(prey);
  ASSERT_GT(StepsUntil(tentacle, TentacleStateEnum::Grab), 0);
  prey.Health()->Health = 0.0f;
  ASSERT_EQ(StepsUntil(tentacle, TentacleStateEnum::Pull), 1);
  // Progress is now 0.25 / 0.5 = 0.5, where the rise has its full height of 2.
  Steps(25);
  // Halfway the straight line is at (1, 1, 0).
  EXPECT_NEAR(prey.transform().Position().y, 1.0f + 2.0f, 1e-4f);
  EXPECT_NEAR(prey.transform().Position().x, 1.0f, 1e-4f);
}

TEST_F(SlimeTentacleIKTest, APreyDestroyedDuringThePullReleasesTheTentacleWithTheErrorLog) {
  LoadSlime();
  AIController& prey = Prey({2.0f, 0.0f, 0.0f});
  SlimeTentacleIK& tentacle = Tentacle();
  PulledBy(tentacle, prey);
  // The capture starts after the pull has begun, so it holds just the messages that follow the
  // loss of the prey.
  LogCapture log;
  run.engine.GetScene().Destroy(prey.gameObject());
  Steps(2);  // gone at the end of the first; the second step's pull finds nothing
  EXPECT_TRUE(log.Contains(LogLevel::Error, "State: Pull. PullError. "));
  // Release is left again within the same step, so it shows up in the log while GetState already
  // reports Retract.
  EXPECT_TRUE(log.Contains("NewState: Release"));
  EXPECT_EQ(tentacle.GetState(), TentacleStateEnum::Retract);
  Steps(1);
  EXPECT_EQ(tentacle.GetState(), TentacleStateEnum::Idle);
  EXPECT_FALSE(run.Get<Animator>("Slime").GetBool("isMouthOpen"));
}

TEST_F(SlimeTentacleIKTest, APreyLeavingTheCatchRadiusIsReleasedAtFullHealth) {
  LoadSlime({.catchRadius = 5.0f});
  AIController& prey = Prey({2.0f, 0.0f, 0.0f});
  SlimeTentacleIK& tentacle = Tentacle();
  LogCapture log;
  GrabbedBy(tentacle, prey);
  Steps(3);
  // Without damage at this point, the full health checked after the release would prove nothing.
  ASSERT_LT(prey.Health()->Health, 100.0f);
  prey.transform().SetPosition({5.0f, 0.0f, 0.0f});  // the body centre now exactly at the radius
  // Standing exactly at the radius is enough to lose a held prey, although the search for new prey
  // still accepts its edge.
  Steps(1);
  EXPECT_TRUE(log.Contains("NewState: Release"));
  EXPECT_EQ(tentacle.GetState(), TentacleStateEnum::Retract);
  EXPECT_EQ(prey.Health()->Health, 100.0f) << "partial damage never carries over";
  EXPECT_FALSE(prey.GetIsTargeted());
}

TEST_F(SlimeTentacleIKTest, OnlyOneGrabIsEmpoweredAndItCountsTheIdleTentaclesStandingBy) {
  LoadSlime({.tentacles = 4, .damage = 10.0f, .groupAttack = 3.0f});
  std::vector<AIController*> prey;
  for (glm::vec3 at : {glm::vec3{2, 0, 0}, glm::vec3{-2, 0, 0}, glm::vec3{0, 0, 2}, glm::vec3{0, 0, -2}})
    prey.push_back(&Prey(at));
  GrabbedBy(Tentacle(0), *prey[0]);
  // The pointer is kept and read again below while the other tentacles start, which works because
  // this tentacle stays in its grab throughout.
  auto* empowered = dynamic_cast<GrabState*>(Tentacle(0).CurrentState());
  ASSERT_NE(empowered, nullptr);
  EXPECT_TRUE(empowered->IsEmpowered());
  EXPECT_EQ(empowered->EmpowerMultiplier(), 3.0f) << "three idle tentacles stand by";
  Steps(1);
  // One hit of 0.25 times the multiplier of 3 takes 0.75.
  EXPECT_NEAR(prey[0]->Health()->Health, 100.0f - 0.75f, 1e-4f) << "triple damage";

  // Each tentacle that starts reaching is busy at once.
  float expected[] = {3.0f, 2.0f, 1.0f};
  for (size_t i = 1; i <= 3; ++i) {
    Tentacle(i).SetTarget(*prey[i]);
    EXPECT_EQ(empowered->EmpowerMultiplier(), expected[i - 1]) << i << " tentacles busy";
  }
  ASSERT_GT(StepsUntil(Tentacle(1), TentacleStateEnum::Grab), 0);
  auto* second = dynamic_cast<GrabState*>(Tentacle(1).CurrentState());
  ASSERT_NE(second, nullptr);
  // The first tentacle still holds the empowered place, so a grab that starts later does ordinary
  // damage.
  EXPECT_FALSE(second->IsEmpowered());
  EXPECT_EQ(Owner().GetGroupEmpoweredTentacle(), &Tentacle(0));
}

TEST_F(SlimeTentacleIKTest, DisablingTheSlimeReleasesReachingTentaclesButLetsAPullFinish) {
  LoadSlime({.tentacles = 2});
  AIController& pulled = Prey({2.0f, 0.0f, 0.0f});
  AIController& reached = Prey({-3.0f, 0.0f, 0.0f});
  PulledBy(Tentacle(0), pulled);
  Tentacle(1).SetTarget(reached);
  // After one step the second tentacle is still dissolving in, so it is reaching, not grabbing,
  // when the slime is disabled.
  Steps(1);
  slimeController->DisablePlayer();
  EXPECT_EQ(Tentacle(1).GetState(), TentacleStateEnum::Retract);
  EXPECT_FALSE(reached.GetIsTargeted());
  EXPECT_EQ(Tentacle(0).GetState(), TentacleStateEnum::Pull);
  int deaths = 0;
  Connection onDead = pulled.Health()->EventSystem()->OnDead.Subscribe([&](bool) { ++deaths; });
  // 30 steps are 0.6 s, longer than the 0.5 s pull. The subscription was made after disabling, so
  // the death it counts happens while the slime is disabled.
  Steps(30);
  EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace gloop
