/*
 * Steps the camera rig through set spans of simulated time and checks two effects: the follow
 * height, which rises while the slime runs and eases back when it stops, and a shake, whose gain
 * falls in a straight line to zero. The tests call Start first, then act through the joystick or
 * VirtCamShake.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/Input.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/camera/CameraFixture.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraShake.h"
#include "game/camera/VirtualCamera.h"
#include "game/player/SlimePlayerController.h"

namespace gloop {
namespace {

using testing::CameraRun;

struct CameraRig : ::testing::Test {
  // The speed goes into the slime's properties before the scene loads, so it must be chosen here
  // and not afterwards.
  void Start(float slimeSpeed = 9.0f) {
    run.SetUpLevels();
    run.AddSlimeProperties(slimeSpeed);
    run.Load(testing::CameraScene(Json::array()));
    run.Frames(1);
  }
  VirtualCamera& Rig() { return run.Get<VirtualCamera>("VirtualCamera"); }
  CameraShake& Shake() { return run.Get<CameraShake>("VirtualCamera"); }

  CameraRun run;
};

TEST_F(CameraRig, RunningAtFullStickRaisesTheCameraAndReleasingEasesItBackToEight) {
  Start(9.0f);
  EXPECT_FLOAT_EQ(Rig().body.followHeight, 8.0f);
  run.engine.GetInput().SetJoystick({0, 1});
  run.Seconds(6.0);
  float speed = glm::length(run.Get<SlimePlayerController>("Slime").Body()->velocity);
  // The expected height depends on the square root of the speed, so the speed is confirmed before
  // the height is judged.
  ASSERT_NEAR(speed, 9.0f, 0.01f);
  // Works out to 8 x 1.5 = 12.
  EXPECT_NEAR(Rig().body.followHeight, 8.0f * (1.0f + 3.0f / 3.0f * 0.5f), 0.05f)
      << "8 x (1 + sqrt(9) / 3 x 1/2): one axis pushed fully is half the stick's reach";
  glm::vec3 target = run.Object("CameraTarget").transform().Position();
  glm::vec3 slime = run.Object("Slime").transform().Position();
  EXPECT_NEAR(glm::length(target - slime), 0.0f, 1e-4f) << "the followed point is on the slime";
  glm::vec3 camera = run.Object("VirtualCamera").transform().Position();
  EXPECT_NEAR(camera.y - target.y, Rig().body.followHeight, 1e-3f);

  run.engine.GetInput().SetJoystick({0, 0});
  // Read before the release frame, because the easing is relative: from 12, the 4 above rest
  // becomes 3.8 and the height 11.8.
  float before = run.Get<CameraFollow>("VirtualCamera").currentOffset.y;
  run.Frames(1);
  EXPECT_NEAR(Rig().body.followHeight - 8.0f, (before - 8.0f) * 0.95f, 1e-3f) << "5% of the way per frame";
  run.Seconds(5.0);
  EXPECT_NEAR(Rig().body.followHeight, 8.0f, 1e-3f);
}

TEST_F(CameraRig, AShakeFadesLinearlyOverItsTime) {
  Start();
  ASSERT_EQ(CameraShake::Instance(run.engine), &Shake());
  Shake().VirtCamShake(2.0f, 3.0f);
  EXPECT_FLOAT_EQ(Shake().AmplitudeGain(), 2.0f);
  struct Case {
    double after;
    float gain;
  };
  // The cases give times since the shake began, and elapsed turns them into steps. The gain is 2 x
  // (1 - t / 3), so 2.7 s gives 0.2, and past 3 s it stays at zero instead of going negative.
  double elapsed = 0.0;
  for (Case c : {Case{0.5, 5.0f / 3.0f}, Case{1.5, 1.0f}, Case{2.7, 0.2f}, Case{3.0, 0.0f}, Case{4.0, 0.0f}}) {
    SCOPED_TRACE(c.after);
    run.Seconds(c.after - elapsed);
    elapsed = c.after;
    EXPECT_NEAR(Shake().AmplitudeGain(), c.gain, 1e-3f);
  }
  glm::vec3 still = Rig().RestPosition(run.Object("CameraTarget").transform().Position());
  EXPECT_NEAR(glm::length(run.Object("VirtualCamera").transform().Position() - still), 0.0f, 1e-5f)
      << "no wobble once the shake has faded";
}

TEST_F(CameraRig, AShakeWithNoTimeLeavesTheCameraStill) {
  Start();
  // Leaves a shake under way, so the zero-time call has a live gain to bring down to 0.
  Shake().VirtCamShake(2.0f, 1.0f);
  run.Seconds(0.2);
  for (float time : {0.0f, -1.0f}) {
    SCOPED_TRACE(time);
    Shake().VirtCamShake(3.0f, time);
    run.Seconds(0.2);
    EXPECT_FLOAT_EQ(Shake().AmplitudeGain(), 0.0f);
  }
}

TEST_F(CameraRig, ANewShakeReplacesOneUnderWay) {
  Start();
  Shake().VirtCamShake(2.0f, 3.0f);
  run.Seconds(2.0);
  // The first shake still has 1 s left here. After one more second the new one gives 4 x (1 - 1 /
  // 2) = 2, whereas keeping the old end time would give 0.
  Shake().VirtCamShake(4.0f, 2.0f);
  run.Seconds(1.0);
  EXPECT_NEAR(Shake().AmplitudeGain(), 2.0f, 1e-3f);
}

}  // namespace
}  // namespace gloop
