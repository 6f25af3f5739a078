/*
 * Checks the walking animation of a legged body through foot positions, smoothed velocity and body
 * tilt. Spider builds a scene with the wanted legs and runs it until the animation has taken one
 * step at rest. Each test then moves the body with Step, which translates it before the frame so
 * that the physics step sees the movement, and compares the result with the same formula worked by
 * hand.
 */
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "game/player/procedural/ProceduralTypes.h"
#include "game/player/procedural/SpiderProceduralAnimation.h"

namespace gloop {
namespace {

constexpr double kStep = 0.02;  // one physics step per frame

// A legged body at the origin whose targets sit at `legs`, as its children or (`rootTargets`) kept
// outside it by the rig, optionally above a ground box whose top is at y = -0.2.
struct Spider {
  explicit Spider(std::vector<glm::vec3> legs, bool ground = false, bool rootTargets = false) {
    Log::SetStderr(false);
    RegisterProceduralTypes(engine);
    Json children = Json::array(), names = Json::array(), targets = Json::array();
    for (size_t i = 0; i < legs.size(); ++i) {
      std::string name = "Leg" + std::to_string(i);
      Json leg = {{"name", name}, {"position", {legs[i].x, legs[i].y, legs[i].z}}};
      // Targets at the root keep their world position when the body moves, while child targets are
      // carried along unless the animation holds them back. The layout also decides the path by
      // which a leg is found, "Leg0" or "Body/Leg0".
      if (rootTargets) {
        targets.push_back(leg);
        names.push_back(name);
      } else {
        children.push_back(leg);
        names.push_back("Body/" + name);
      }
    }
    Json objects = Json::array({{{"name", "Body"},
                                 {"components", {{{"type", "SpiderProceduralAnimation"}, {"fields", {{"legTargets", names}}}}}},
                                 {"children", children}}});
    for (const Json& t : targets) objects.push_back(t);
    // The box is centred at -0.7 and is 1 high, so its top is at -0.7 + 0.5 = -0.2. It reaches 50
    // units each way, far enough for the long step aimed at in the grounded test.
    if (ground)
      objects.push_back({{"name", "Ground"},
                         {"position", {0, -0.7, 0}},
                         {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {100, 1, 100}}}}}}}});
    Json document = {{"objects", objects}};
    engine.RequestSceneLoad([this, document](Scene& scene) {
      SceneBuilder builder(scene, engine.ComponentTypes(), &engine.Assets(), &engine.Templates());
      if (builder.BuildScene(document, "spider")) builder.LoadFields();
    });
    engine.Frame(kStep);
    engine.Frame(kStep);  // started and stepped once at rest
    // The full paths are kept because Leg looks its target up by path in both layouts.
    for (size_t i = 0; i < legs.size(); ++i) _names.push_back(names[i].get<std::string>());
  }
  // Logging to stderr was switched off in the constructor, so it comes back when the spider goes
  // out of scope, even if a failed assertion leaves the test early.
  ~Spider() { Log::SetStderr(true); }

  Transform& Body() { return engine.GetScene().Find("Body")->transform(); }
  glm::vec3 Leg(int i) { return engine.GetScene().Find(_names[size_t(i)])->transform().Position(); }
  SpiderProceduralAnimation& Animation() { return *engine.GetScene().Find("Body")->GetComponent<SpiderProceduralAnimation>(); }
  // Moves the body by `d`, then runs one physics step.
  void Step(glm::vec3 d = glm::vec3(0.0f)) {
    Body().Translate(d);
    engine.Frame(kStep);
  }

  Engine engine;
  std::vector<std::string> _names;
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) { EXPECT_LT(glm::length(a - b), tolerance) << a.x << " " << a.y << " " << a.z; }

TEST(SpiderProceduralAnimation, AStoppedBodysVelocityHalvesEachStepThenHoldsItsLastValue) {
  Spider spider({{0, 0, 0.2f}});
  // No foot can lag by this much, so no leg moves and the velocity is the only thing that changes.
  spider.Animation().stepSize = 1e6f;  // no steps, only the velocity
  spider.Step({0, 0, 0.01f});
  float v = spider.Animation().lastVelocity.z;
  EXPECT_NEAR(v, 0.005f, 1e-7f) << "(0.01 + 0 x 1) / 2";
  int halvings = 0;
  for (int i = 0; i < 20; ++i) {
    spider.Step();
    float now = spider.Animation().lastVelocity.z;
    // The branch depends on the value the step would produce, not on the current one. From 3.9e-5
    // the next half is 1.95e-5, below the threshold, so the velocity stays at 3.9e-5 for the
    // remaining 13 steps.
    if (v / 2.0f >= 2.5e-5f) {
      EXPECT_NEAR(now, v / 2.0f, 1e-9f);
      ++halvings;
    } else {
      EXPECT_EQ(now, v) << "a value below the rest threshold is not taken";
    }
    v = now;
  }
  EXPECT_EQ(halvings, 7) << "0.005 / 2^7 = 3.9e-5 is the last kept value";
  EXPECT_GT(v, 2.5e-5f);
}

TEST(SpiderProceduralAnimation, AStepLiftsTheFootAtMidStepThenPlantsItOnTheGround) {
  Spider spider({{0, 0, 0.2f}}, /*ground=*/true, /*rootTargets=*/true);
  glm::vec3 planted = spider.Leg(0);
  spider.Step({0, 0, 2.0f});
  // v = (2 + 0) / 2 = 1 per step; k = clamp(15, 0, 1.5); d = (0, 0, 2.2), the foot still at (0, 0, 0.2).
  glm::vec3 d(0, 0, 2.2f);
  // Along z this is 2.2 + 2.0 x 1.5 + 15 = 20.2. The foot aims far ahead of the body, and its
  // height is then replaced by that of the ground.
  glm::vec3 aim = d + (d - planted) * 1.5f + glm::vec3(0, 0, 1) * 15.0f;
  glm::vec3 grounded(aim.x, -0.2f, aim.z);
  ASSERT_EQ(spider.Animation().SteppingLeg(), 0);
  // Halfway from (0, 0, 0.2) to (0, -0.2, 20.2) is (0, -0.1, 10.2), and the lift of 0.1 brings the
  // foot to (0, 0, 10.2).
  ExpectNear(spider.Leg(0), glm::mix(planted, grounded, 0.5f) + glm::vec3(0, 0.1f, 0));
  spider.Step();
  ExpectNear(spider.Leg(0), grounded);
  ExpectNear(spider.Animation().lastLegPositions[0], grounded);
  EXPECT_EQ(spider.Animation().SteppingLeg(), -1) << "the step ended after two physics steps";
}

TEST(SpiderProceduralAnimation, OneFootStepsAtATimeAndPinnedFeetStayPlanted) {
  Spider spider({{-0.5f, 0, 0}, {0.5f, 0, 0}});
  // With a multiplier of 0 the clamped factor is 0 too, so both forward terms of the aim vanish
  // and a foot lands 2 units ahead, exactly at its rest point.
  spider.Animation().velocityMultiplier = 0.0f;  // each foot aims at its rest point
  glm::vec3 second = spider.Leg(1);
  spider.Step({0, 0, 2.0f});
  EXPECT_EQ(spider.Animation().SteppingLeg(), 0) << "equal lags: the earlier leg";
  // This leg is a child of the body, so it would have moved 2 units with it; staying here means
  // its world position is restored on each step.
  ExpectNear(spider.Leg(1), second);
  spider.Step();
  SCOPED_TRACE("lagging, but waits while the first foot steps");
  ExpectNear(spider.Leg(1), second);
  EXPECT_EQ(spider.Animation().SteppingLeg(), -1);
  ExpectNear(spider.Leg(0), {-0.5f, 0, 2});
  spider.Step();
  EXPECT_EQ(spider.Animation().SteppingLeg(), 1) << "its turn once the first step ended";
  ExpectNear(spider.Leg(0), {-0.5f, 0, 2});
}

TEST(SpiderProceduralAnimation, TheBodyTiltsToItsFeetOnlyWithFourLegsOrMore) {
  // Feet across a slope: (t0 - t1) x (t2 - t3) = (-2, 4, 0) for four feet.
  std::vector<glm::vec3> feet = {{0, 0, 1}, {0, 0, -1}, {1, 0.5f, 0}, {-1, -0.5f, 0}};
  for (size_t count : {3u, 4u}) {
    SCOPED_TRACE(count);
    Spider spider(std::vector<glm::vec3>(feet.begin(), feet.begin() + count));
    // The constructor has already run one physics step, so the first comparison covers one
    // halving, from (0, 1, 0) to about (-0.224, 0.947, 0) before normalizing.
    glm::vec3 up = spider.Body().Up();
    if (count < 4) {
      ExpectNear(up, {0, 1, 0});
      continue;
    }
    // Each physics step moves the up direction halfway from its last value toward the feet's normal.
    glm::vec3 n = glm::normalize(glm::vec3(-2, 4, 0));
    glm::vec3 expected = glm::vec3(0, 1, 0) + (n - glm::vec3(0, 1, 0)) * 0.5f;
    ExpectNear(up, glm::normalize(expected), 1e-3f);
    spider.Step();
    // The blend continues from the value that was not normalized, giving about (-0.335, 0.921, 0).
    // Normalizing between the steps would shift the direction by more than the tolerance.
    expected = expected + (n - expected) * 0.5f;
    ExpectNear(spider.Body().Up(), glm::normalize(expected), 1e-3f);
  }
}

}  // namespace
}  // namespace gloop
