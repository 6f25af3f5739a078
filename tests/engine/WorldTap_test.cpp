/*
 * Checks the way from a point on the screen to an object in the scene: first the camera's ray on
 * its own, then picking and tapping against colliders. The fixture builds a small level from JSON
 * and runs one frame, so the tests can call PickWorld and TapWorld at once. PickWorld reports what
 * the ray meets, while TapWorld also says whether that object took the tap. The last test goes
 * through Input and Frame instead, which brings in the interface lying over the world. Results are
 * read from the counters that TapCounter keeps on the objects.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/TypeRegistry.h"
#include "engine/WorldTap.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render_model/Camera.h"

namespace gloop {
namespace {

constexpr glm::vec2 kPortrait{1080.0f, 1920.0f};
constexpr glm::vec2 kCentre = kPortrait * 0.5f;

// Stands in for game code that answers taps: each OnWorldTap adds one, so a test can tell a single
// delivery from none or two.
class TapCounter : public Component, public IWorldTapTarget {
  GLOOP_COMPONENT(TapCounter)
 public:
  int taps = 0;
  void OnWorldTap() override { ++taps; }
};

// A round trip: a world point is projected to the screen, and the ray sent back through that pixel
// must meet the point again. The camera is moved and turned about a skew axis so that a mistake in
// position or rotation can't cancel out, and both a tall and a wide screen are tried to cover the
// aspect ratio.
TEST(CameraRay, RunsBackThroughEveryPointTheViewPutsOnTheScreen) {
  Engine engine;
  GameObject& object = engine.GetScene().CreateObject("Eye");
  object.transform().SetPosition({1, 2, 3});
  object.transform().SetRotation(glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(1, 2, 0))));
  Camera& eye = *object.AddComponent<Camera>(CameraDef{.fieldOfView = 50.0f, .nearClipPlane = 0.5f});
  for (glm::vec2 screen : {kPortrait, glm::vec2(1920, 1080)})
    for (glm::vec3 world : {glm::vec3(4, -3, 12), glm::vec3(-2, 5, 9), glm::vec3(1, 2, 30)}) {
      SCOPED_TRACE(::testing::Message() << "screen " << screen.x << "x" << screen.y << ", point " << world.x << " "
                                        << world.y << " " << world.z);
      glm::vec3 at = eye.WorldToScreenPoint(world, screen);
      // A z above zero means the point is in front of the camera; for one behind it, the ray back
      // could not meet the point.
      ASSERT_GT(at.z, 0.0f);
      Ray ray = eye.ScreenPointToRay(glm::vec2(at), screen);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      // The dot product is the distance along the ray to the place nearest the point. This holds
      // because the direction has length 1, checked just above.
      glm::vec3 onRay = ray.origin + ray.direction * glm::dot(world - ray.origin, ray.direction);
      EXPECT_NEAR(glm::distance(onRay, world), 0.0f, 1e-3f) << "the ray passes through the point";
      // Undoing the camera's rotation turns the offset into view space, where z is the depth along
      // the view. It must equal the nearClipPlane of 0.5 given to the camera, also for rays away
      // from the centre.
      glm::vec3 inView = glm::inverse(object.transform().Rotation()) * (ray.origin - object.transform().Position());
      EXPECT_NEAR(inView.z, 0.5f, 1e-4f) << "it starts on the near plane";
    }
}

// A camera 10 m up looking straight down at a room: a parcel (a trigger that answers taps) in the
// middle, a crate (solid, no answer) at one side, and a parcel hidden under a solid roof at the other.
struct WorldTapTest : ::testing::Test {
  WorldTapTest() {
    Log::SetStderr(false);
    // The type has to be registered before the document below names "TapCounter".
    engine.ComponentTypes().Register<TapCounter>();
    // Heights decide the picks. The parcel's sphere has its centre at 0.5 and radius 1, so its top
    // is at 1.5. The ray from the eye at height 10 to Covered comes down to the roof's top, 3.1,
    // at x of about -2.9, inside the roof's span of -5.5 to -2.5, so the roof is met first. The
    // crate's TapCounter is disabled: it can be read but must not answer.
    InstantiateDocument(engine, Json::parse(R"({"name": "Level", "children": [
        {"name": "Eye", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
         "components": [{"type": "Camera"}]},
        {"name": "Room", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [40, 4, 40]}}]},
        {"name": "Parcel", "position": [0, 0.5, 0], "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 1}}, {"type": "TapCounter"}]},
        {"name": "Crate", "position": [4, 0.5, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [2, 1, 2]}}, {"type": "TapCounter", "enabled": false}]},
        {"name": "Covered", "position": [-4, 0.5, 0], "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 1}}, {"type": "TapCounter"}]},
        {"name": "Roof", "position": [-4, 3, 0], "components": [{"type": "BoxCollider", "fields": {"size": [3, 0.2, 3]}}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Window", "active": false, "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                {"type": "Image", "fields": {"raycastTarget": true}}]}]}
        ]})"),
                       nullptr, "test");
    engine.Frame(0.02);  // colliders are placed by the first step
    camera = MainCamera(engine.GetScene());
  }
  ~WorldTapTest() override { Log::SetStderr(true); }
  // Gives the pixel over the object's own position. The name must be a direct child of Level, and
  // the camera must have been found.
  glm::vec2 ScreenOf(const char* name) {
    return glm::vec2(camera->WorldToScreenPoint(engine.GetScene().Find(std::string("Level/") + name)->transform().Position(), kPortrait));
  }
  int Taps(const char* name) { return engine.GetScene().Find(std::string("Level/") + name)->GetComponent<TapCounter>()->taps; }

  Engine engine;
  Camera* camera = nullptr;
};

TEST_F(WorldTapTest, TheRayThroughTheScreenCentreFindsTheParcelThroughTheRoomAround) {
  ASSERT_NE(camera, nullptr);
  std::optional<WorldPick> pick = PickWorld(engine.GetScene(), kCentre);
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->object->Name(), "Parcel") << "the room's volume lets the tap through";
  EXPECT_NEAR(pick->point.y, 1.5f, 1e-3f) << "the top of the parcel";
  EXPECT_TRUE(TapWorld(engine.GetScene(), kCentre));
  EXPECT_EQ(Taps("Parcel"), 1);
}

// The pick and the tap are separate answers: the crate and the roof are picked and stop the ray,
// yet neither takes the tap.
TEST_F(WorldTapTest, OnlyWhatTheTapLandsOnAndAnswersTakesIt) {
  struct Case {
    const char* name;
    glm::vec2 at;
    const char* picked;  // nullptr: nothing
    bool taken;
  };
  for (const Case& c : {Case{"a solid crate that does not answer", ScreenOf("Crate"), "Crate", false},
                        Case{"a parcel under a roof", ScreenOf("Covered"), "Roof", false},
                        Case{"the empty floor", kCentre + glm::vec2(0, 700), nullptr, false}}) {
    SCOPED_TRACE(c.name);
    std::optional<WorldPick> pick = PickWorld(engine.GetScene(), c.at);
    if (c.picked) {
      ASSERT_TRUE(pick);
      EXPECT_EQ(pick->object->Name(), c.picked);
    } else {
      EXPECT_FALSE(pick);
    }
    EXPECT_EQ(TapWorld(engine.GetScene(), c.at), c.taken);
  }
  // The sum catches a tap that went through the roof to Covered or strayed to another counter.
  EXPECT_EQ(Taps("Parcel") + Taps("Crate") + Taps("Covered"), 0);
}

TEST_F(WorldTapTest, APlayersTapReachesTheWorldOnceUnlessTheInterfaceCoversItOrTheParcelIsGone) {
  // The tap waits in Input until the next Frame hands it on.
  engine.GetInput().AddTap(kCentre);
  engine.Frame(0.02);
  EXPECT_EQ(Taps("Parcel"), 1);
  engine.Frame(0.02);
  EXPECT_EQ(Taps("Parcel"), 1) << "a tap lasts one frame";
  GameObject* window = engine.GetScene().Find("Level/Canvas/Window");
  // The window's anchors run from 0 to 1 with no extra size, so it fills the canvas and lies over
  // the centre too.
  window->SetActive(true);
  engine.GetInput().AddTap(kCentre);
  engine.Frame(0.02);
  EXPECT_EQ(Taps("Parcel"), 1) << "a window over the parcel takes the tap";
  window->SetActive(false);
  engine.GetScene().Find("Level/Parcel")->SetActive(false);
  engine.Frame(0.02);
  // With the parcel inactive, the ray at the centre has just the room's trigger left, and that
  // doesn't answer.
  EXPECT_FALSE(TapWorld(engine.GetScene(), kCentre));
}

}  // namespace
}  // namespace gloop
