/*
 * Checks how a Camera turns world points into screen points and how it guards its settings. The
 * projection tests place a turned eye, compute the expected pixels by hand with the tangent of
 * half the field of view, and compare. Screen points have their origin at the bottom left, y grows
 * upwards, and z is the distance along the view. The last test loads settings from JSON and shows
 * that a broken set leaves the previous one in force.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render_model/Camera.h"

namespace gloop {
namespace {

// Width before height, an aspect of 0.5625, so swapping the two in the projection would give
// visibly wrong pixels.
constexpr glm::vec2 kPortrait{1080.0f, 1920.0f};

struct CameraTest : ::testing::Test {
  CameraTest() { Log::SetStderr(false); }
  ~CameraTest() override { Log::SetStderr(true); }

  // An eye at (1, 2, 3) turned 90 degrees right, so it looks along world +X: nothing lines up with
  // the world axes by accident.
  Camera& TurnedEye(const CameraDef& def = {}) {
    GameObject& object = engine.GetScene().CreateObject("Eye");
    object.transform().SetPosition({1, 2, 3});
    // This rotation takes local +Z to world +X and local +X to world -Z. That is why the tests use
    // +X as forward and -Z as right.
    object.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    object.transform().SetLocalScale({3, 3, 3});  // must not change the view
    // The camera belongs to an object in the fixture's engine, so the reference is good for the
    // length of the test.
    return *object.AddComponent<Camera>(def);
  }

  Engine engine;
};

TEST_F(CameraTest, PointsAlongTheViewLandWhereThePerspectivePutsThem) {
  Camera& eye = TurnedEye({.fieldOfView = 50.0f});
  const glm::vec3 at{1, 2, 3};
  const glm::vec3 forward{1, 0, 0}, up{0, 1, 0}, right{0, 0, -1};
  const float d = 8.0f;
  // The field of view is vertical, so half of 50 degrees spans the upper half of the screen:
  // tan(25°) * 8 is about 3.73 units. The width follows as 3.73 * 0.5625, about 2.10.
  const float halfHeight = std::tan(glm::radians(25.0f)) * d;
  const float halfWidth = halfHeight * kPortrait.x / kPortrait.y;
  struct Case {
    const char* name;
    glm::vec3 world;
    glm::vec3 screen;
  };
  // The last case goes half way to the top and left edges: x = 540 - 270 = 270 and y = 960 + 480 =
  // 1440.
  for (const Case& k : {
           Case{"straight ahead", at + forward * d, {540, 960, d}},
           Case{"top edge", at + forward * d + up * halfHeight, {540, 1920, d}},
           Case{"bottom edge", at + forward * d - up * halfHeight, {540, 0, d}},
           Case{"right edge, width from the aspect", at + forward * d + right * halfWidth, {1080, 960, d}},
           Case{"a quarter up and left", at + forward * d + up * (halfHeight / 2) - right * (halfWidth / 2), {270, 1440, d}},
       }) {
    SCOPED_TRACE(k.name);
    glm::vec3 got = eye.WorldToScreenPoint(k.world, kPortrait);
    EXPECT_NEAR(got.x, k.screen.x, 1e-2f);
    EXPECT_NEAR(got.y, k.screen.y, 1e-2f);
    EXPECT_NEAR(got.z, k.screen.z, 1e-4f);
  }
}

TEST_F(CameraTest, PixelsAreSquareWhateverTheScreenShape) {
  Camera& eye = TurnedEye();
  glm::vec3 point{1 + 10.0f, 2 + 2.0f, 3 - 2.0f};  // ahead, as far right as up
  for (glm::vec2 screen : {kPortrait, glm::vec2(kPortrait.y, kPortrait.x), glm::vec2(500.0f, 500.0f)}) {
    SCOPED_TRACE(::testing::Message() << screen.x << " x " << screen.y);
    glm::vec3 got = eye.WorldToScreenPoint(point, screen);
    // The 30 degrees are half of a default 60 degree view. For the portrait screen this is 2 /
    // 5.77 * 960, about 333 pixels. The same number is expected sideways, since the scale depends
    // on the screen height alone.
    float expected = 2.0f / (10.0f * std::tan(glm::radians(30.0f))) * screen.y / 2;
    EXPECT_NEAR(got.y - screen.y / 2, expected, 1e-2f);
    EXPECT_NEAR(got.x - screen.x / 2, expected, 1e-2f) << "the width follows from the aspect ratio";
  }
}

TEST_F(CameraTest, APointBehindHasANegativeDepthAndComesOutMirrored) {
  Camera& eye = TurnedEye();
  glm::vec3 ahead = eye.WorldToScreenPoint({1 + 5.0f, 2 + 1.0f, 3}, kPortrait);
  // Dividing by a negative depth flips the offset: the point ahead lands about 333 pixels above
  // the centre line at 960, and this one the same distance below it.
  glm::vec3 behind = eye.WorldToScreenPoint({1 - 5.0f, 2 + 1.0f, 3}, kPortrait);
  EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);
  EXPECT_NEAR(behind.z, -5.0f, 1e-4f);
  EXPECT_GT(ahead.y, 960.0f);
  EXPECT_NEAR(behind.y - 960.0f, -(ahead.y - 960.0f), 1e-2f);
  // This point has zero depth, where a plain perspective divide would give infinity or NaN. The
  // pixel it lands on is left open.
  glm::vec3 flat = eye.WorldToScreenPoint({1, 2, 3 - 1.0f}, kPortrait);
  EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y)) << "a point beside the eye stays finite";
}

TEST_F(CameraTest, ADesignerAuthorsTheViewAndABrokenOneKeepsTheLastGood) {
  Camera& eye = TurnedEye();
  Json good = {{"fieldOfView", 40.0}, {"nearClipPlane", 0.5}, {"farClipPlane", 200.0}};
  // LoadFields returns the number of problems it found, so 0 means the document was taken whole.
  EXPECT_EQ(LoadFields(eye, good, nullptr, "Eye"), 0);
  EXPECT_EQ(eye.FieldOfView(), 40.0f);
  EXPECT_EQ(eye.FarClipPlane(), 200.0f);
  // A near plane of 300 is bad only against the far plane of 200 already in place. Since each
  // refusal must keep all three values, every case starts from the same good view.
  for (Json bad : {Json{{"fieldOfView", 0.0}}, Json{{"fieldOfView", 180.0}}, Json{{"nearClipPlane", 300.0}},
                   Json{{"nearClipPlane", -1.0}}}) {
    SCOPED_TRACE(bad.dump());
    EXPECT_GT(LoadFields(eye, bad, nullptr, "Eye"), 0);
    EXPECT_EQ(eye.FieldOfView(), 40.0f);
    EXPECT_EQ(eye.NearClipPlane(), 0.5f);
    EXPECT_EQ(eye.FarClipPlane(), 200.0f);
  }
  // Both planes may move past each other's old place in one document.
  Json deeper = {{"nearClipPlane", 300.0}, {"farClipPlane", 5000.0}};
  // 300 is beyond the old far plane of 200, so the planes have to be judged together after both
  // are read, not one by one.
  EXPECT_EQ(LoadFields(eye, deeper, nullptr, "Eye"), 0);
  EXPECT_EQ(eye.NearClipPlane(), 300.0f);
  EXPECT_EQ(eye.FarClipPlane(), 5000.0f);
  // Equal planes leave no depth range. The whole definition is turned down, including its valid 90
  // degree field of view.
  EXPECT_FALSE(eye.Set({.fieldOfView = 90.0f, .nearClipPlane = 1.0f, .farClipPlane = 1.0f}));
  EXPECT_EQ(eye.FieldOfView(), 40.0f);
}

}  // namespace
}  // namespace gloop
