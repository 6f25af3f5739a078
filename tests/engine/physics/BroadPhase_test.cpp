/*
 * Checks that the grid's cell size never changes a result, by running every query and step on two
 * worlds and comparing the answers. SetUp fills both worlds from one random sequence, the tests
 * then change both in lockstep, and ExpectSameAnswers fires the same rays and spheres at each. Ids
 * are compared directly, so every creation, move or removal must be made in both worlds in the
 * same order.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace gloop {
namespace {

using namespace physics_test;

glm::vec3 Point(Lcg& rng, float half) { return {rng.Range(-half, half), rng.Range(-2, 4), rng.Range(-half, half)}; }

// The same level built in a world with a fine grid and in one whose single cell holds everything:
// any cell bookkeeping fault shows up as a difference in what rays and overlaps find.
struct TwoGrids : ::testing::Test {
  PhysicsWorld fine{{.cellSize = 2.0f}};
  PhysicsWorld coarse{{.cellSize = 100000.0f}};
  std::vector<ColliderId> ids;  // same ids in both worlds

  void SetUp() override {
    Lcg rng{12345};
    // With 2 m cells the floor covers about 300 cells along x and along z. It takes index 0 in
    // ids, which the loops that move, disable and destroy colliders skip.
    ColliderDef floor = BoxDef({0, -3, 0}, {300, 0.5f, 300});  // spans far more cells than a grid lists
    Add(floor);
    for (int i = 0; i < 400; ++i) {
      ColliderDef def;
      switch (i % 3) {
        case 0:
          def = BoxDef({}, {rng.Range(0.2f, 3), rng.Range(0.2f, 2), rng.Range(0.2f, 3)});
          break;
        case 1:
          def = SphereDef(rng.Range(0.2f, 2));
          break;
        default:
          def = CapsuleDef(rng.Range(0.2f, 1), rng.Range(1, 4));
          break;
      }
      def.position = Point(rng, 60);
      def.rotation =
          glm::angleAxis(rng.Range(0, 6.28f), glm::normalize(glm::vec3(rng.Range(-1, 1), 1, rng.Range(-1, 1))));
      def.isTrigger = i % 7 == 0;
      def.layer = i % 4;
      def.isStatic = i % 2 == 0;
      Add(def);
    }
  }
  // One id list serves both worlds, so creation must hand out equal ids; otherwise later calls
  // would touch different colliders.
  void Add(const ColliderDef& def) {
    ColliderId a = fine.CreateCollider(def);
    ColliderId b = coarse.CreateCollider(def);
    ASSERT_EQ(a, b);
    ids.push_back(a);
  }
  void ExpectSameAnswers(uint32_t seed) {
    Lcg rng{seed};
    for (int i = 0; i < 300; ++i) {
      glm::vec3 origin = Point(rng, 80);
      glm::vec3 dir{rng.Range(-1, 1), rng.Range(-0.3f, 0.3f), rng.Range(-1, 1)};
      float maxDistance = rng.Range(1, 150);
      // Every fifth query drops layer 1 and every third includes triggers, so both apply together
      // when i is a multiple of 15.
      uint32_t mask = i % 5 == 0 ? ~(1u << 1) : ~0u;
      bool triggers = i % 3 == 0;
      auto a = fine.Raycast(origin, dir, maxDistance, mask, triggers);
      auto b = coarse.Raycast(origin, dir, maxDistance, mask, triggers);
      SCOPED_TRACE("ray " + std::to_string(i));
      // A mismatch ends the helper here, so b is known to hold a hit when it is read below.
      ASSERT_EQ(a.has_value(), b.has_value());
      if (a) {
        EXPECT_EQ(a->collider, b->collider);
        EXPECT_FLOAT_EQ(a->distance, b->distance);
      }
      glm::vec3 center = Point(rng, 70);
      float radius = rng.Range(0.1f, 8);
      // The vectors are compared element by element, so the order of the ids must not depend on
      // the grid either.
      EXPECT_EQ(fine.OverlapSphere(center, radius, mask, triggers),
                coarse.OverlapSphere(center, radius, mask, triggers));
    }
    EXPECT_TRUE(fine.Validate());
    EXPECT_TRUE(coarse.Validate());
  }
};

TEST_F(TwoGrids, RaysAndOverlapsAgree) { ExpectSameAnswers(99); }

TEST_F(TwoGrids, AgreeAfterCollidersMoveVanishAndReturn) {
  Lcg rng{777};
  for (size_t i = 1; i < ids.size(); i += 3) {
    glm::vec3 p = Point(rng, 60);
    fine.SetPose(ids[i], p, glm::identity<glm::quat>(), glm::vec3(1.5f));
    coarse.SetPose(ids[i], p, glm::identity<glm::quat>(), glm::vec3(1.5f));
  }
  for (size_t i = 2; i < ids.size(); i += 5) {
    fine.SetEnabled(ids[i], false);
    coarse.SetEnabled(ids[i], false);
  }
  for (size_t i = 4; i < ids.size(); i += 11) {
    fine.DestroyCollider(ids[i]);
    coarse.DestroyCollider(ids[i]);
  }
  ExpectSameAnswers(4242);
  // Re-enables every second collider of those disabled above. Index 92 was also destroyed, so a
  // stale id goes to both worlds, which must still agree and validate.
  for (size_t i = 2; i < ids.size(); i += 10) {
    fine.SetEnabled(ids[i], true);
    coarse.SetEnabled(ids[i], true);
  }
  ExpectSameAnswers(31337);
}

TEST_F(TwoGrids, BodiesMeetTheSameTriggersAndWalls) {
  Lcg rng{5};
  std::vector<BodyId> bodies;
  for (int i = 0; i < 40; ++i) {
    glm::vec3 p = Point(rng, 50), v{rng.Range(-30, 30), 0, rng.Range(-30, 30)};
    ColliderDef shape = i % 2 ? SphereDef(rng.Range(0.2f, 1)) : CapsuleDef(rng.Range(0.2f, 0.6f), 2.0f);
    BodyId a = MakeBody(fine, shape, p, v);
    ASSERT_EQ(a, MakeBody(coarse, shape, p, v));
    bodies.push_back(a);
  }
  size_t events = 0, contacts = 0;
  for (int step = 0; step < 100; ++step) {
    fine.Step(kStep);
    coarse.Step(kStep);
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_EQ(fine.TriggerEvents(), coarse.TriggerEvents());
    ASSERT_EQ(fine.BodyContacts().size(), coarse.BodyContacts().size());
    events += fine.TriggerEvents().size();
    contacts += fine.BodyContacts().size();
  }
  for (BodyId b : bodies) EXPECT_EQ(fine.GetBodyPosition(b), coarse.GetBodyPosition(b));
  // Two worlds in which nothing happened would agree as well, so the run must produce enough
  // events and contacts to count.
  EXPECT_GT(events, 20u);
  EXPECT_GT(contacts, 20u);
  EXPECT_TRUE(fine.Validate());
}

}  // namespace
}  // namespace gloop
