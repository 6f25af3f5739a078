/*
 * Checks how a PhysicsWorld moves bodies and resolves their contacts: stopping at and sliding
 * along walls, passing through what they may not touch, pushing one another, carrying colliders
 * and falling. Each test builds its own world, makes bodies with MakeBody, then alternates
 * velocity changes with fixed steps and reads back positions, velocities, contacts or a raycast.
 * Contacts and change flags are read straight after a step because they describe that step.
 * Expected positions follow from speed, step count and the shapes' half sizes, so changing a shape
 * or a step count means working them out again.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloop {
namespace {

using namespace physics_test;

// Each body is 0.5 m from its centre to its +x and +z sides.
struct BodyShape {
  const char* name;
  ColliderDef def;
};
// The shared 0.5 m reach lets the wall tests expect one resting place for all three shapes: a face
// at 4.5 puts the centre at 4.0.
const BodyShape kShapes[] = {
    {"ball", SphereDef(0.5f)}, {"capsule", CapsuleDef(0.5f, 2.0f)}, {"box", BoxDef({}, glm::vec3(0.5f), false)}};

// A wall whose face is at x = 4.5, tall and wide enough to slide along.
ColliderId WallAtX(PhysicsWorld& world) { return world.CreateCollider(BoxDef({5, 0, 0}, {0.5f, 5, 50})); }

TEST(Body, WallStopsEachShapeAndRemovesOnlyTheVelocityIntoIt) {
  for (const BodyShape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    PhysicsWorld world;
    ColliderId wall = WallAtX(world);
    ColliderId mine;
    BodyId body = MakeBody(world, shape.def, {0, 0, 0}, {10, 0, 4}, false, &mine);
    float furthest = 0.0f;
    int contactSteps = 0;
    for (int step = 0; step < 100; ++step) {
      world.SetBodyVelocity(body, {10, 0, 4});  // the player keeps pushing into the wall
      world.Step(kStep);
      // Tracked on each step, since a body that sank into the wall and was pushed back later would
      // still pass the final position check.
      furthest = std::max(furthest, world.GetBodyPosition(body).x);
      for (const BodyContact& c : world.BodyContacts()) {
        ++contactSteps;
        EXPECT_EQ(c.body, body);
        EXPECT_EQ(c.collider, mine);
        EXPECT_EQ(c.other, wall);
        EXPECT_NEAR(c.normal.x, -1.0f, 1e-4f);
      }
    }
    glm::vec3 p = world.GetBodyPosition(body);
    EXPECT_NEAR(p.x, 4.0f, 1e-3f);
    EXPECT_LE(furthest, 4.0f + 1e-3f);
    // The z push is 4 m/s for 100 steps of 0.02 s, so 8 m; friction or a lost step at first
    // contact would show up as a shortfall.
    EXPECT_NEAR(p.z, 100 * kStep * 4.0f, 1e-3f) << "slides along the wall at full side speed";
    glm::vec3 v = world.GetBodyVelocity(body);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 4.0f, 1e-4f);
    // The 4 m to the wall take about 20 steps at 0.2 m each, leaving about 80 in contact. The
    // bound also proves that the checks inside the contact loop really ran.
    EXPECT_GT(contactSteps, 50);
  }
}

TEST(Body, CornerHoldsOnBothWalls) {
  for (const BodyShape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    PhysicsWorld world;
    world.CreateCollider(BoxDef({5, 0, 0}, {0.5f, 5, 5}));
    world.CreateCollider(BoxDef({0, 0, 5}, {5, 5, 0.5f}));
    BodyId body = MakeBody(world, shape.def, {0, 0, 0}, {});
    for (int step = 0; step < 100; ++step) {
      // Unequal speeds reach the two walls at different times, so the body slides along one before
      // it meets the other. Being pushed out of one must not drive it into the other.
      world.SetBodyVelocity(body, {8, 0, 9});
      world.Step(kStep);
    }
    glm::vec3 p = world.GetBodyPosition(body);
    EXPECT_NEAR(p.x, 4.0f, 1e-3f);
    EXPECT_NEAR(p.z, 4.0f, 1e-3f);
  }
}

TEST(Body, TurnedWallPushesOutAlongItsFace) {
  PhysicsWorld world;
  // A wall turned 45 degrees about y, its near face 3 m from the origin; the body runs at it slantwise.
  const glm::vec3 normal = glm::normalize(glm::vec3(-1, 0, -1));
  // The box centre lies 3.5 m out and its half thickness is 0.5, which puts the near face at 3 m.
  // A ball of radius 0.5 therefore rests with its centre at 2.5 m.
  ColliderDef wall = BoxDef(-normal * 3.5f, {0.5f, 5, 20});
  wall.rotation = glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 1, 0));  // its x faces along -normal
  world.CreateCollider(wall);
  BodyId body = MakeBody(world, SphereDef(0.5f), {0, 0, 0}, {});
  for (int step = 0; step < 100; ++step) {
    world.SetBodyVelocity(body, {5, 0, 2});
    world.Step(kStep);
  }
  glm::vec3 p = world.GetBodyPosition(body);
  EXPECT_NEAR(glm::dot(p, -normal), 2.5f, 1e-3f);
  // Along the face the velocity gives 5 - 2 = 3 in this measure, so about 6 after 2 s; a body
  // stuck at the point of contact would stay well below that.
  EXPECT_GT(glm::dot(p, glm::vec3(1, 0, -1)), 2.0f) << "kept sliding along the face";
}

TEST(Body, KinematicBodiesAndMaskedLayersPassThrough) {
  PhysicsWorld world;
  ColliderDef wallDef = BoxDef({5, 0, 0}, {0.5f, 5, 5});
  wallDef.layer = 2;
  world.CreateCollider(wallDef);
  BodyId kinematic = MakeBody(world, SphereDef(0.5f), {0, 0, 0}, {10, 0, 0}, true);
  ColliderDef ghost = SphereDef(0.5f);
  ghost.layer = 1;
  BodyId masked = MakeBody(world, ghost, {0, 0, 1}, {10, 0, 0});
  // Layer 1 ignores layer 2 only for the masked body; the kinematic one keeps its default layer
  // and must pass because it is kinematic. Both cover 10 m/s for 2 s, far beyond the wall.
  world.SetLayerCollision(1, 2, false);
  for (int step = 0; step < 100; ++step) world.Step(kStep);
  EXPECT_NEAR(world.GetBodyPosition(kinematic).x, 20.0f, 1e-3f);
  EXPECT_NEAR(world.GetBodyPosition(masked).x, 20.0f, 1e-3f);
}

// Only bodies that can move are stepped: a body given a velocity moves, one given none stops and
// counts as unchanged, and a body destroyed while moving leaves nothing moving in its slot.
TEST(Body, AVelocityStartsStopsAndRestartsABodyAndTheChangeFlagFollows) {
  for (bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic);
    PhysicsWorld world;
    BodyId body = MakeBody(world, SphereDef(0.5f), {0, 0, 0}, {}, kinematic);
    world.Step(kStep);
    EXPECT_FALSE(world.BodyChangedInLastStep(body));
    world.SetBodyVelocity(body, {5, 0, 0});
    world.Step(kStep);
    EXPECT_TRUE(world.BodyChangedInLastStep(body));
    EXPECT_NEAR(world.GetBodyPosition(body).x, 0.1f, 1e-5f);
    world.SetBodyVelocity(body, {});
    // The flag has to clear on the first step after the stop, not one step late, and then stay
    // clear.
    for (int step = 0; step < 2; ++step) {
      world.Step(kStep);
      EXPECT_FALSE(world.BodyChangedInLastStep(body));
    }
    EXPECT_NEAR(world.GetBodyPosition(body).x, 0.1f, 1e-5f);
    world.SetBodyVelocity(body, {0, 0, 5});
    world.Step(kStep);
    EXPECT_NEAR(world.GetBodyPosition(body).z, 0.1f, 1e-5f) << "moving again";

    // Away from the collider the old body leaves behind.
    world.DestroyBody(body);
    BodyId next = MakeBody(world, SphereDef(0.5f), {20, 0, 0}, {}, kinematic);
    // The slot must be reused, or the checks below would not show whether the destroyed body's
    // motion leaked into the new one.
    ASSERT_EQ(next.index, body.index);
    world.Step(kStep);
    EXPECT_FALSE(world.BodyChangedInLastStep(next));
    EXPECT_FALSE(world.BodyChangedInLastStep(body));
    EXPECT_EQ(world.GetBodyPosition(next), glm::vec3(20, 0, 0));
    EXPECT_TRUE(world.Validate());
  }
}

TEST(Body, TwoFreeBodiesShareThePushAndAKinematicOneShoves) {
  PhysicsWorld world;
  BodyId left = MakeBody(world, SphereDef(0.5f), {-3, 0, 0}, {5, 0, 0});
  BodyId right = MakeBody(world, SphereDef(0.5f), {3, 0, 0}, {-5, 0, 0});
  for (int step = 0; step < 100; ++step) world.Step(kStep);
  glm::vec3 l = world.GetBodyPosition(left), r = world.GetBodyPosition(right);
  EXPECT_NEAR(l.x, -r.x, 1e-4f);
  // The balls meet after 2.5 m each and rest with centres two radii apart, the equal push keeping
  // them symmetric about x = 0.
  EXPECT_NEAR(r.x - l.x, 1.0f, 1e-3f);
  EXPECT_NEAR(world.GetBodyVelocity(left).x, 0.0f, 1e-4f);

  PhysicsWorld doorWorld;
  BodyId door = MakeBody(doorWorld, BoxDef({}, {0.25f, 2, 2}, false), {0, 0, 0}, {2, 0, 0}, true);
  BodyId prey = MakeBody(doorWorld, SphereDef(0.5f), {1.5f, 0, 0}, {});
  for (int step = 0; step < 100; ++step) doorWorld.Step(kStep);
  EXPECT_NEAR(doorWorld.GetBodyPosition(door).x, 4.0f, 1e-3f);
  // The door ends at x = 4 with its face at 4.25, so a ball of radius 0.5 must be at 4.75 or
  // further. The prey may run ahead but not lag behind, and the door is not slowed by it.
  EXPECT_GE(doorWorld.GetBodyPosition(prey).x, 4.75f - 1e-3f);
}

TEST(Body, CollidersFollowTheirBodyWithTheirRelativePose) {
  PhysicsWorld world;
  ColliderId nose;
  BodyId body = MakeBody(world, SphereDef(0.25f), {0, 0, 0}, {0, 0, 1}, false, &nose);
  world.SetPose(nose, {0, 0, 1}, glm::identity<glm::quat>(), glm::vec3(2.0f));           // 1 m ahead, twice as big
  world.SetBodyRotation(body, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // ahead is now +x
  world.Step(1.0f);
  // Body at (0, 0, 1); nose 1 m along +x with radius 0.5.
  std::optional<RaycastHit> hit = world.Raycast({10, 0, 1}, {-1, 0, 0}, 100.0f);
  // Without the body's turn the nose would sit around (0, 0, 2) and this ray along z = 1 would
  // miss it. The scale doubles the radius from 0.25 to 0.5, putting the surface at x = 1.5, 8.5 m
  // from the ray's start.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, nose);
  EXPECT_NEAR(hit->distance, 8.5f, 1e-4f);

  world.DestroyBody(body);  // the collider stays where it was
  world.Step(1.0f);
  hit = world.Raycast({10, 0, 1}, {-1, 0, 0}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 8.5f, 1e-4f);
  EXPECT_TRUE(world.Validate());
}

TEST(Body, GravityIsOffUntilSet) {
  PhysicsWorld world;
  world.CreateCollider(BoxDef({0, -1, 0}, {10, 0.5f, 10}));
  BodyId body = MakeBody(world, SphereDef(0.5f), {0, 3, 0}, {});
  world.Step(kStep);
  EXPECT_EQ(world.GetBodyPosition(body), glm::vec3(0, 3, 0));
  world.SetGravity({0, -9.81f, 0});
  // The 3 m fall takes about 0.8 s, so 4 s of steps leaves ample time to settle.
  for (int step = 0; step < 200; ++step) world.Step(kStep);
  EXPECT_NEAR(world.GetBodyPosition(body).y, 0.0f, 1e-3f);  // resting on the floor top at -0.5
}

}  // namespace
}  // namespace gloop
