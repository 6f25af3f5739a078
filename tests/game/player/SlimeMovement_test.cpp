/*
 * Runs a slime through physics frames in a WorldRun world and compares its velocity, pose,
 * animator values and tentacle calls with worked-out numbers. SetUp builds a new world for each
 * movement test and keeps pointers to the slime's components. The stick value stays in the input
 * until it is set again, so a test sets it first and then runs the frames that read it. A stub
 * component counts the calls that reach the tentacles. The step-sound test builds its own world
 * for each gap.
 */
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/Input.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystemHost.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render_model/Animator.h"
#include "game/player/IPlayerTentacleController.h"
#include "game/player/SlimePlayerController.h"
#include "game/player/SlimeSoundController.h"
#include "game/resources/Cargo.h"
#include "game/world/WorldFixture.h"

namespace gloop {
namespace {

using testing::WorldRun;

// Counts what the slime asks of its tentacles.
class CountingTentacles : public Component, public IPlayerTentacleController {
  GLOOP_COMPONENT(CountingTentacles)
 public:
  void Init(SlimePlayerController&) override { ++inits; }
  void LocalUpdate() override { ++searches; }
  void OnRoomChange() override { ++roomChanges; }
  void ReleaseNotPulling() override { ++releases; }
  void Unsubscribe() override {}
  Transform* SpawnParrent() override { return nullptr; }
  int inits = 0, searches = 0, roomChanges = 0, releases = 0;
};

struct SlimeMovement : ::testing::Test {
  void SetUp() override {
    // The scene names the stub by its type string, so the type must be registered before Load
    // builds the slime.
    run.engine.ComponentTypes().Register<CountingTentacles>();
    run.AddSlimeProperties(5.0f);
    run.Load(Json::array({testing::SlimeObject({0, 0, 0}, {{{"type", "CountingTentacles"}}})}));
    slime = &run.Get<SlimePlayerController>("Slime");
    body = &run.Get<Rigidbody>("Slime");
    animator = &run.Get<Animator>("Slime");
    tentacles = &run.Get<CountingTentacles>("Slime");
  }
  void Stick(float h, float v) { run.engine.GetInput().SetJoystick({h, v}); }

  WorldRun run;
  SlimePlayerController* slime = nullptr;
  Rigidbody* body = nullptr;
  Animator* animator = nullptr;
  CountingTentacles* tentacles = nullptr;
};

TEST_F(SlimeMovement, SpeedsUpByATenthOfTheGapPerStepAndStopsDeadOnRelease) {
  Stick(1, 0);
  run.Frames(1);
  // The target speed is 5 and each step closes a tenth of the gap: 0 + 0.1 x 5 = 0.5, then 0.5 +
  // 0.1 x 4.5 = 0.95.
  EXPECT_FLOAT_EQ(body->velocity.x, 0.5f);
  run.Frames(1);
  EXPECT_FLOAT_EQ(body->velocity.x, 0.95f);
  EXPECT_TRUE(animator->GetBool("isMoving"));
  // After 102 steps the remaining gap is 5 x 0.9^102, about 0.0001, well inside the tolerance.
  run.Frames(100);
  EXPECT_NEAR(body->velocity.x, 5.0f, 1e-3f);
  EXPECT_NEAR(body->velocity.z, 0.0f, 1e-6f);

  glm::quat turning = run.Object("Slime").transform().Rotation();
  Stick(0, 0);
  run.Frames(1);
  EXPECT_EQ(body->velocity, glm::vec3(0.0f)) << "no easing out";
  EXPECT_FALSE(animator->GetBool("isMoving"));
  EXPECT_NE(run.Object("Slime").transform().Rotation(), turning) << "still turning toward the last inertia";
}

// Creatures pulled up into the mouth pass through the slime's body and shove it; over a few hundred
// meals that used to float the slime out of its tentacles' reach.
TEST_F(SlimeMovement, NothingLiftsTheSlimeOffItsFloor) {
  Stick(1, 0);
  run.Frames(5);
  Transform& pose = run.Object("Slime").transform();
  // Height and upward speed are both disturbed, so one step has to undo both; clearing the speed
  // alone would leave the slime hanging at 2.5.
  pose.SetPosition(pose.Position() + glm::vec3(0, 2.5f, 0));
  body->velocity.y = 3.0f;
  run.Frames(1);
  EXPECT_EQ(pose.Position().y, 0.0f);
  EXPECT_EQ(body->velocity.y, 0.0f);
  EXPECT_GT(body->velocity.x, 0.0f) << "still crawling along the stick";
}

TEST_F(SlimeMovement, AHalfStickGivesHalfSpeed) {
  Stick(0, 0.5f);
  run.Frames(150);
  EXPECT_NEAR(body->velocity.z, 2.5f, 1e-3f);
}

TEST_F(SlimeMovement, DirectionIsTheStickAngleFromTheBodysForwardOverNinetyDegrees) {
  struct Case {
    float h, v, direction;
  };
  const float s = std::sin(glm::radians(22.5f)), c = std::cos(glm::radians(22.5f));
  // The expected values fit (angle + 45) / 90 clamped to 0..1. Straight ahead gives 45 / 90 = 0.5,
  // 22.5 degrees to the right gives 67.5 / 90 = 0.75, and a stick at 90 degrees or straight back
  // runs past the end and stays at 1.
  for (Case k : {Case{0, 1, 0.5f}, Case{1, 0, 1.0f}, Case{-1, 0, 0.0f}, Case{s, c, 0.75f}, Case{-s, c, 0.25f},
                 Case{0, -1, 1.0f}}) {
    SCOPED_TRACE(::testing::Message() << k.h << ", " << k.v);
    // The previous case has turned the body and left inertia behind. The angle is measured from
    // the body's forward, so without this reset each result would depend on the case before it.
    run.Object("Slime").transform().SetRotation(glm::identity<glm::quat>());
    slime->bodyController.inertia = glm::vec3(0.0f);
    Stick(k.h, k.v);
    run.Frames(1);
    EXPECT_NEAR(animator->GetFloat("Direction"), k.direction, 1e-5f);
  }
}

TEST_F(SlimeMovement, TheBodyTurnsTowardTheInertiaWhichLagsBehindTheStick) {
  auto yaw = [&] { return run.Object("Slime").transform().EulerAngles().y; };
  Stick(1, 0);
  run.Frames(10);
  // From rest the inertia points along the stick at once, so closing a tenth of the angle per step
  // gives 90 x (1 - 0.9^10), about 58.6 degrees after ten steps.
  EXPECT_GT(yaw(), 45.0f) << "a tenth of the way each step toward where the inertia points";
  EXPECT_LT(yaw(), 70.0f);
  run.Frames(400);
  EXPECT_NEAR(yaw(), 90.0f, 0.5f);

  Stick(0, 1);
  run.Frames(10);
  // Turning straight toward the stick would leave 90 x 0.9^10, about 31 degrees, so a yaw above 60
  // shows that the body follows the lagging inertia instead.
  EXPECT_GT(yaw(), 60.0f) << "the inertia has swung only a little toward the new stick";
  run.Frames(600);
  EXPECT_NEAR(yaw(), 0.0f, 0.5f);
}

TEST_F(SlimeMovement, PreySearchEveryFifthStepOnlyWhileAliveAndDisablingReleasesTheTentacles) {
  EXPECT_EQ(tentacles->inits, 1);
  run.Frames(10);
  EXPECT_EQ(tentacles->searches, 2);

  Stick(1, 0);
  // These are steps 11 to 13, short of the next search on step 15, so the count is still 2 when
  // the player is disabled.
  run.Frames(3);
  slime->DisablePlayer();
  EXPECT_EQ(tentacles->releases, 1);
  EXPECT_EQ(body->velocity, glm::vec3(0.0f));
  glm::vec3 stopped = run.Object("Slime").transform().Position();
  run.Frames(20);
  EXPECT_EQ(tentacles->searches, 2) << "no search while disabled";
  EXPECT_EQ(run.Object("Slime").transform().Position(), stopped) << "no movement while disabled";

  slime->EnablePlayer();
  // Ten steps in a row hold two searches wherever the five-step cycle stands, which takes the
  // count from 2 to 4.
  run.Frames(10);
  EXPECT_EQ(tentacles->searches, 4);
  EXPECT_GT(run.Object("Slime").transform().Position().x, stopped.x);
}

TEST_F(SlimeMovement, TheEnemyListIsRebuiltThreeSecondsAfterTheSlimeIsCreated) {
  run.Seconds(2.9);
  EXPECT_EQ(tentacles->roomChanges, 0);
  run.Seconds(0.2);
  EXPECT_EQ(tentacles->roomChanges, 1);
}

TEST_F(SlimeMovement, TheCargoHoldsWhatTheSlimesCargoPropertySays) {
  Cargo& cargo = *GameManager::Registry(run.engine).PlayerCargo;
  std::vector<Transaction> loot{{CurrencyType::Brain, 1}};
  // The first load fills the cargo exactly and is accepted, so the limit itself is allowed; after
  // that even a weight of 1 is refused.
  EXPECT_TRUE(cargo.AddValueToCargo(loot, 10, 0, 0, 0)) << "capacity 10 fits weight 10";
  EXPECT_FALSE(cargo.AddValueToCargo(loot, 1, 0, 0, 0));
}

TEST(SlimeSounds, AtMostOneStepSoundInAnyFifteenPhysicsSteps) {
  // A second request 10 steps after the first is swallowed, while one 16 steps later is past the
  // window and plays.
  for (auto [gap, plays] : {std::pair{10, 1}, std::pair{16, 2}}) {
    SCOPED_TRACE(gap);
    WorldRun run;
    run.Load(Json::array({{{"name", "Audio"}, {"components", {{{"type", "AudioSystemHost"}}}}},
                          {{"name", "Slime"},
                           {"components",
                            {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}},
                             {{"type", "SlimeSoundController"},
                              {"fields", {{"generalAudioSource", "Slime"}, {"stepSounds", {"squelch"}}}}}}}}}));
    // The clip is added under the name listed in `stepSounds` before the first sound is requested.
    run.Get<AudioSystemHost>("Audio").System().Clips().Add({"squelch", 60.0f});
    auto& sounds = run.Get<SlimeSoundController>("Slime");
    auto& source = run.Get<AudioSource>("Slime");
    sounds.PlayStepSound();
    run.Frames(gap);
    sounds.PlayStepSound();
    EXPECT_EQ(source.OneShotCount(), plays);
  }
}

}  // namespace
}  // namespace gloop
