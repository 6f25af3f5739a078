/*
 * Checks ray casts and sphere overlaps against hand-placed colliders whose answers can be worked
 * out on paper. A table covers the geometry of each shape, the RayLane fixture covers which of
 * several colliders along one ray is reported, and the last tests cover extreme input and the
 * overlap query. A ray that finds nothing gives an empty optional, and distances are in world
 * units whatever the length of the direction.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace gloop {
namespace {

using namespace physics_test;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Raycast, HitsEachShapeAtTheRightDistancePointAndNormal) {
  // About y, the quarter turn lays a box's long z side along x, so a box with half extents (0.5,
  // 0.5, 3) shows the ray along z a depth of only 0.5. About z, it lays an upright capsule along
  // x.
  const glm::quat quarterAboutY = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
  const glm::quat quarterAboutZ = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
  struct Case {
    const char* name;
    ColliderDef def;
    glm::vec3 origin, direction;
    float distance;
    glm::vec3 normal;
  };
  // Takes the definition by value, so a shared shape such as offsetBall stays unchanged. It
  // overwrites the position, which is why the boxes are built with an empty one.
  auto at = [](ColliderDef def, glm::vec3 position, glm::quat rotation = glm::identity<glm::quat>(),
               glm::vec3 scale = glm::vec3(1.0f)) {
    def.position = position;
    def.rotation = rotation;
    def.scale = scale;
    return def;
  };
  // The offset moves the centre from z = 10 to z = 12, so the near side of the ball is at 11.
  ColliderDef offsetBall = SphereDef(1.0f);
  offsetBall.offset = {0, 0, 2};
  // Height counts the caps: a capsule of height 3 ends 1.5 from its centre, so a ray from 10 away
  // travels 8.5. The straight part reaches 1.5 - 0.5 = 1.0, which is why the side case at y = 0.8
  // expects a flat normal.
  ColliderDef capsuleAlongX = CapsuleDef(0.5f, 3.0f);
  capsuleAlongX.axis = CapsuleAxis::X;
  const glm::vec3 oblique = glm::normalize(glm::vec3(1, 0, 1));
  // Scaled cases multiply the size first: the ball uses its largest factor, 0.5 * 3 = 1.5, giving
  // 10 - 1.5 = 8.5, and the box reaches 1 * 4 along z, giving 10 - 4 = 6.
  const Case cases[] = {
      {"ball", at(SphereDef(1), {0, 0, 10}), {0, 0, 0}, {0, 0, 1}, 9.0f, {0, 0, -1}},
      {"ball, ray not unit", at(SphereDef(1), {0, 0, 10}), {0, 0, 0}, {0, 0, 7}, 9.0f, {0, 0, -1}},
      {"ball, oblique ray", at(SphereDef(1), {5, 0, 5}), {0, 0, 0}, oblique, 5.0f * std::sqrt(2.0f) - 1.0f, -oblique},
      {"ball scaled by its largest axis",
       at(SphereDef(0.5f), {0, 0, 10}, glm::identity<glm::quat>(), {1, 3, 2}),
       {0, 0, 0},
       {0, 0, 1},
       8.5f,
       {0, 0, -1}},
      {"ball with offset", at(offsetBall, {0, 0, 10}), {0, 0, 0}, {0, 0, 1}, 11.0f, {0, 0, -1}},
      {"box face", at(BoxDef({}, {1, 1, 1}), {0, 0, 10}), {0, 0, 0}, {0, 0, 1}, 9.0f, {0, 0, -1}},
      {"long box turned across the ray",
       at(BoxDef({}, {0.5f, 0.5f, 3}), {0, 0, 10}, quarterAboutY),
       {0, 0, 0},
       {0, 0, 1},
       9.5f,
       {0, 0, -1}},
      {"turned box from the side",
       at(BoxDef({}, {0.5f, 0.5f, 3}), {0, 0, 10}, quarterAboutY),
       {-10, 0, 10},
       {1, 0, 0},
       7.0f,
       {-1, 0, 0}},
      {"box scaled",
       at(BoxDef({}, {1, 1, 1}), {0, 0, 10}, glm::identity<glm::quat>(), {1, 1, 4}),
       {0, 0, 0},
       {0, 0, 1},
       6.0f,
       {0, 0, -1}},
      {"capsule side", at(CapsuleDef(0.5f, 3), {0, 0, 10}), {0, 0.8f, 0}, {0, 0, 1}, 9.5f, {0, 0, -1}},
      {"capsule top cap", at(CapsuleDef(0.5f, 3), {0, 0, 10}), {0, 10, 10}, {0, -1, 0}, 8.5f, {0, 1, 0}},
      {"capsule along x", at(capsuleAlongX, {0, 0, 10}), {10, 0, 10}, {-1, 0, 0}, 8.5f, {1, 0, 0}},
      {"capsule laid down by its pose",
       at(CapsuleDef(0.5f, 3), {0, 0, 10}, quarterAboutZ),
       {10, 0, 10},
       {-1, 0, 0},
       8.5f,
       {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case leaves just one collider that the ray could hit.
    PhysicsWorld world;
    ColliderId id = world.CreateCollider(c.def);
    std::optional<RaycastHit> hit = world.Raycast(c.origin, c.direction, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, id);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    ExpectNear(hit->point, c.origin + glm::normalize(c.direction) * c.distance);
    ExpectNear(hit->normal, c.normal);
    // Stopping 0.01 short must miss. For the direction of length 7 this also shows that the limit
    // is not multiplied by that length.
    EXPECT_FALSE(world.Raycast(c.origin, c.direction, c.distance - 0.01f).has_value()) << "hit beyond max distance";
  }
}

// Along +x: a box on layer 2, then a trigger, then a plain box, each in its own grid cell.
struct RayLane : ::testing::Test {
  PhysicsWorld world;
  // Their near faces are at x = 4.5, 9.5 and 14.5, in this order along the ray.
  ColliderId onLayer2, trigger, plain;
  void SetUp() override {
    ColliderDef a = BoxDef({5, 0, 0}, glm::vec3(0.5f));
    a.layer = 2;
    a.owner = Owner(7);
    onLayer2 = world.CreateCollider(a);
    ColliderDef b = BoxDef({10, 0, 0}, glm::vec3(0.5f));
    b.isTrigger = true;
    trigger = world.CreateCollider(b);
    plain = world.CreateCollider(BoxDef({15, 0, 0}, glm::vec3(0.5f)));
  }
  // Turns a miss into a default id, so hits and misses can both be checked with one EXPECT_EQ.
  ColliderId Hit(uint32_t mask, bool includeTriggers, float maxDistance = 100.0f) {
    std::optional<RaycastHit> hit = world.Raycast({0, 0, 0}, {1, 0, 0}, maxDistance, mask, includeTriggers);
    return hit ? hit->collider : ColliderId{};
  }
};

TEST_F(RayLane, MasksAndTriggerFlagSkipToTheNextHit) {
  const uint32_t all = ~0u, noLayer2 = ~(1u << 2);
  EXPECT_EQ(Hit(all, false), onLayer2);
  EXPECT_EQ(Hit(noLayer2, false), plain);
  EXPECT_EQ(Hit(noLayer2, true), trigger);
  // A reach of 12 passes the trigger at 9.5, which is ignored here, and ends before the plain box
  // at 14.5.
  EXPECT_EQ(Hit(noLayer2, false, 12.0f), ColliderId{});
  // No collider is on layer 5, so asking for triggers does not get one past the mask.
  EXPECT_EQ(Hit(1u << 5, true), ColliderId{});

  std::optional<RaycastHit> hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->owner, Owner(7));
}

TEST_F(RayLane, DisabledAndDestroyedCollidersAreNotHit) {
  world.SetEnabled(onLayer2, false);
  EXPECT_EQ(Hit(~0u, false), plain);
  world.DestroyCollider(plain);
  // Just the trigger is left enabled, and this ray leaves triggers out.
  EXPECT_EQ(Hit(~0u, false), ColliderId{});
  world.SetEnabled(onLayer2, true);
  EXPECT_EQ(Hit(~0u, false), onLayer2);
}

TEST_F(RayLane, RayStartingInsideAColliderPassesOutOfIt) {
  // The origin is the centre of the layer 2 box, whose far face must not count as a hit. The ray
  // goes on past the trigger to the plain box, 14.5 - 5 = 9.5 away.
  std::optional<RaycastHit> hit = world.Raycast({5, 0, 0}, {1, 0, 0}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, plain);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
}

TEST(Raycast, EndlessRayAndDegenerateInput) {
  PhysicsWorld world;
  ColliderId far = world.CreateCollider(BoxDef({0, 0, 900}, glm::vec3(1.0f)));
  std::optional<RaycastHit> hit = world.Raycast({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, far);
  // A zero direction cannot be normalised and a NaN limit cannot be compared, so both must come
  // back as a miss.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 1000.0f));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, std::nanf("")));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}, 1000.0f));
}

TEST(OverlapSphere, ReturnsTouchingCollidersSortedAndFiltered) {
  PhysicsWorld world;
  // The near face is at 2.9 - 1 = 1.9. The capsule also comes within 1.9 and the box within 1.5,
  // so a radius of 2 touches all three and a radius of 1 touches none.
  ColliderDef zone = BoxDef({0, 0, 2.9f}, glm::vec3(1.0f));
  zone.isTrigger = true;
  ColliderId trigger = world.CreateCollider(zone);
  ColliderId far = world.CreateCollider(BoxDef({30, 0, 0}, glm::vec3(1.0f)));
  ColliderDef layered = CapsuleDef(0.5f, 2.0f);
  layered.layer = 4;
  layered.position = {0, 0, -2.4f};
  ColliderId capsule = world.CreateCollider(layered);
  ColliderId box = world.CreateCollider(BoxDef({2.5f, 0, 0}, glm::vec3(1.0f)));
  (void)far;

  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 2.0f), (std::vector<ColliderId>{capsule, box}));
  // The order is that of creation, not distance: the box is nearest but comes last.
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 2.0f, ~0u, true), (std::vector<ColliderId>{trigger, capsule, box}));
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 2.0f, ~(1u << 4), true), (std::vector<ColliderId>{trigger, box}));
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1.0f).empty());
}

}  // namespace
}  // namespace gloop
