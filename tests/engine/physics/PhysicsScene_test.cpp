#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsScene.h"

namespace gloop {
namespace {

class TriggerCounter : public Component {
  GLOOP_COMPONENT(TriggerCounter)
 public:
  int enters = 0, exits = 0;
  std::string lastOther;
  void OnTriggerEnter(Collider& other) override {
    ++enters;
    lastOther = other.gameObject().Name();
  }
  void OnTriggerExit(Collider&) override { ++exits; }
};

struct PhysicsSceneTest : ::testing::Test {
  PhysicsSceneTest() {
    engine.ComponentTypes().Register<TriggerCounter>();
    InstantiateDocument(engine, Json::parse(R"({"name": "Level", "children": [
        {"name": "Wall", "layer": 3, "position": [0, 0, 10], "components": [{"type": "BoxCollider", "fields": {"size": [20, 4, 1]}}]},
        {"name": "Room", "position": [0, 0, 5], "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [20, 4, 2]}}, {"type": "TriggerCounter"}]},
        {"name": "Slime", "layer": 8, "components": [
            {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"radius": 0.5}}, {"type": "TriggerCounter"}]}]})"),
                       nullptr, "test");
    slime = engine.GetScene().Find("Level/Slime");
    room = engine.GetScene().Find("Level/Room");
  }
  Engine engine;
  GameObject* slime = nullptr;
  GameObject* room = nullptr;
};

TEST_F(PhysicsSceneTest, BodyCrossesTheRoomTriggerOnceAndStopsAtTheWall) {
  slime->GetComponent<Rigidbody>()->velocity = {0, 0, 8};
  engine.RunFor(3.0);
  EXPECT_NEAR(slime->transform().Position().z, 9.0f, 0.01f) << "wall face at 9.5 minus the radius";
  auto* roomCounter = room->GetComponent<TriggerCounter>();
  auto* slimeCounter = slime->GetComponent<TriggerCounter>();
  EXPECT_EQ(roomCounter->enters, 1);
  EXPECT_EQ(roomCounter->exits, 1);
  EXPECT_EQ(roomCounter->lastOther, "Slime");
  EXPECT_EQ(slimeCounter->enters, 1) << "both sides hear of it";
  EXPECT_EQ(slimeCounter->lastOther, "Room");
  EXPECT_NEAR(slime->GetComponent<Rigidbody>()->velocity.z, 0.0f, 1e-4f);
}

TEST_F(PhysicsSceneTest, DisablingTheColliderInsideTheTriggerExitsAndRayCastsUseMasks) {
  slime->transform().SetPosition({0, 0, 5});
  engine.Frame(0.02);
  EXPECT_EQ(room->GetComponent<TriggerCounter>()->enters, 1);
  slime->GetComponent<SphereCollider>()->SetEnabled(false);
  engine.Frame(0.02);
  EXPECT_EQ(room->GetComponent<TriggerCounter>()->exits, 1);

  auto hit = engine.Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().Name(), "Wall");
  EXPECT_NEAR(hit->hit.distance, 9.5f, 1e-4f);
  EXPECT_FALSE(engine.Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, ~(1u << 3)).has_value()) << "wall layer masked out";
  auto withTriggers = engine.Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, ~0u, true);
  ASSERT_TRUE(withTriggers.has_value());
  EXPECT_EQ(withTriggers->collider->gameObject().Name(), "Room");
}

// The sync hands the world only a velocity that differs from the one it holds, which is the one
// the step copied back: holding a falling body still must reach the world.
TEST_F(PhysicsSceneTest, AVelocityTheGameSetsReachesTheWorldWhateverItWasGivenBefore) {
  engine.Physics().World().SetGravity({0, -10, 0});
  auto* body = slime->GetComponent<Rigidbody>();
  engine.RunFor(0.5);
  EXPECT_LT(body->velocity.y, -1.0f) << "falling, as the world copied back";
  body->velocity = {0, 0, 0};  // the velocity it was first given
  engine.Frame(0.02);
  EXPECT_NEAR(body->velocity.y, -0.2f, 1e-4f) << "one step of gravity from rest";
}

// A pooled creature is switched off, moved while off-stage and switched on somewhere else: it comes
// back where its object is, and a body still moving while off is not carried away meanwhile.
TEST_F(PhysicsSceneTest, ABodySwitchedOffAndMovedComesBackWhereItsObjectIs) {
  auto* body = slime->GetComponent<Rigidbody>();
  body->velocity = {0, 0, 2};
  engine.Frame(0.02);
  slime->SetActive(false);
  engine.RunFor(1.0);
  EXPECT_NEAR(slime->transform().Position().z, 0.04f, 1e-4f) << "an object switched off stays put";
  body->velocity = {0, 0, 0};
  slime->SetActive(true);
  engine.Frame(0.02);
  EXPECT_NEAR(slime->transform().Position().z, 0.04f, 1e-4f) << "and comes back where it was left";

  slime->SetActive(false);
  slime->transform().SetPosition({3, 0, 5});
  slime->SetActive(true);
  engine.Frame(0.02);
  EXPECT_EQ(slime->transform().Position(), glm::vec3(3, 0, 5));
  EXPECT_EQ(room->GetComponent<TriggerCounter>()->enters, 1) << "it is in the room now";
  auto hit = engine.Physics().Raycast({3, 0, -5}, {0, 0, 1}, 20.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().Name(), "Slime");
  EXPECT_NEAR(hit->hit.distance, 9.5f, 1e-3f);
}

// A creature's colliders on its own object are placed with its body: the first, the second and any
// more (which the body no longer keeps beside it). Whichever of them is destroyed, the others still
// follow the object's scale and the world stays consistent.
TEST_F(PhysicsSceneTest, EveryColliderOnABodysObjectFollowsItsScaleWhicheverOthersAreDestroyed) {
  slime->AddComponent<SphereCollider>()->radius = 0.25f;
  slime->AddComponent<SphereCollider>()->radius = 0.125f;
  engine.Frame(0.02);
  auto nearest = [&] {
    auto hit = engine.Physics().Raycast({0, 0, -20}, {0, 0, 1}, 40.0f);
    return hit ? hit->hit.distance : -1.0f;
  };
  std::vector<SphereCollider*> colliders = slime->GetComponents<SphereCollider>();
  ASSERT_EQ(colliders.size(), 3u);
  struct Case {
    const char* what;
    size_t destroy;  // in the list still alive
    float scale;
    float expectedRadius;  // of the biggest one left, scaled
  };
  const Case cases[] = {{"the second of three", 1, 2.0f, 1.0f}, {"the first of two", 0, 4.0f, 0.5f}};
  for (const Case& c : cases) {
    engine.GetScene().Destroy(*colliders[c.destroy]);
    colliders.erase(colliders.begin() + long(c.destroy));
    engine.Frame(0.02);
    slime->transform().SetLocalScale(glm::vec3(c.scale));
    engine.Frame(0.02);
    EXPECT_NEAR(nearest(), 20.0f - c.expectedRadius, 1e-3f) << c.what;
    EXPECT_TRUE(engine.Physics().World().Validate()) << c.what;
  }
}

}  // namespace
}  // namespace gloop
