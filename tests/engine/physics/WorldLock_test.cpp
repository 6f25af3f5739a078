/*
 * Checks that a physics world refuses bad edits with a logged reason and stays as it was. One test
 * runs a table of edits from a contact handler while Step is on the stack, then inspects the world
 * once Step has returned. The other feeds out-of-range, negative, orphaned, non-finite and stale
 * input from outside a step. Both read messages through a LogCapture while stderr output is
 * switched off.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gloop {
namespace {

using namespace physics_test;

// A contact handler is the one place scene code runs inside Step; every edit from there must be
// turned away with a message that says what to do instead, and leave the world as it was.
TEST(WorldLock, EditsDuringStepAreRefusedAndNameTheSafeWay) {
  PhysicsWorld world;
  // The wall reaches from x = 0.5 to 1.5 and the ball from -0.5 to 0.5, so they touch at the start
  // and a single step is enough to raise the contact.
  ColliderId wall = world.CreateCollider(BoxDef({1, 0, 0}, glm::vec3(0.5f)));
  BodyId body = MakeBody(world, SphereDef(0.5f), {0, 0, 0}, {1, 0, 0});

  struct Edit {
    const char* name;
    std::function<void()> apply;
  };
  // The lambdas hold references to the world and ids above, so they must run while this test's
  // locals live. The name doubles as the start of the expected log message.
  const std::vector<Edit> edits = {
      {"CreateCollider", [&] { EXPECT_FALSE(world.CreateCollider(SphereDef(1.0f))); }},
      {"DestroyCollider", [&] { world.DestroyCollider(wall); }},
      {"SetPose",
       [&] {
         world.SetPose(wall, {50, 0, 0}, glm::identity<glm::quat>());
       }},
      {"SetEnabled", [&] { world.SetEnabled(wall, false); }},
      {"CreateBody", [&] { EXPECT_FALSE(world.CreateBody({})); }},
      {"DestroyBody", [&] { world.DestroyBody(body); }},
      {"SetBodyPosition",
       [&] {
         world.SetBodyPosition(body, {-50, 0, 0});
       }},
      {"SetBodyVelocity",
       [&] {
         world.SetBodyVelocity(body, {-50, 0, 0});
       }},
      {"SetLayerCollision", [&] { world.SetLayerCollision(0, 0, false); }},
      {"SetGravity",
       [&] {
         world.SetGravity({0, -10, 0});
       }},
      {"Step", [&] { world.Step(kStep); }},
  };

  LogCapture log;
  Log::SetStderr(false);
  int contacts = 0;
  Connection connection = world.OnBodyContact.Subscribe([&](const BodyContact&) {
    ++contacts;
    EXPECT_TRUE(world.IsStepping());
    EXPECT_TRUE(world.Raycast({-5, 0, 0}, {1, 0, 0}, 20.0f)) << "queries stay allowed";
    for (const Edit& edit : edits) {
      SCOPED_TRACE(edit.name);
      // Without clearing, a message left by the previous edit could satisfy the check on the
      // shared "apply it after Step returns" text.
      log.Clear();
      edit.apply();
      EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(edit.name) + " refused during Step"));
      EXPECT_TRUE(log.Contains("apply it after Step returns"));
    }
  });
  world.Step(kStep);
  // Comes before the ASSERT, which leaves the test at once when it fails and would skip the
  // restore.
  Log::SetStderr(true);
  // Exactly one contact proves that the handler ran; with none, the expectations inside it would
  // pass unseen.
  ASSERT_EQ(contacts, 1);

  EXPECT_FALSE(world.IsStepping());
  // The wall and the body's own collider; a CreateCollider that slipped through would make three.
  EXPECT_EQ(world.ColliderCount(), 2u);
  EXPECT_TRUE(world.IsEnabled(wall));
  EXPECT_TRUE(world.IsValid(body));
  EXPECT_NEAR(world.GetBodyPosition(body).x, 0.0f, 1e-4f);
  EXPECT_TRUE(world.LayersCollide(0, 0));
  EXPECT_TRUE(world.Validate());

  // After Step the same edit goes through.
  world.DestroyCollider(wall);
  EXPECT_FALSE(world.IsValid(wall));
}

TEST(WorldLock, BadInputIsRefusedWithAReason) {
  PhysicsWorld world;
  LogCapture log;
  Log::SetStderr(false);
  ColliderDef badLayer = SphereDef(0.5f);
  badLayer.layer = 32;
  EXPECT_FALSE(world.CreateCollider(badLayer));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "layer 32 is outside 0..31"));
  EXPECT_FALSE(world.CreateCollider(SphereDef(-1.0f)));
  ColliderDef orphan = SphereDef(0.5f);
  // An id for a body this world never created.
  orphan.body = BodyId{3, 1};
  EXPECT_FALSE(world.CreateCollider(orphan));

  ColliderId ball = world.CreateCollider(SphereDef(0.5f));
  world.SetPose(ball, {std::nanf(""), 0, 0}, glm::identity<glm::quat>());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "keeping the last pose"));
  // The sphere around the origin still finds the ball, so the NaN pose did not replace the old
  // one.
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.1f), std::vector<ColliderId>{ball});

  world.DestroyCollider(ball);
  log.Clear();
  world.SetEnabled(ball, false);  // a stale id warns and does nothing
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no such collider"));
  world.Step(-1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "time step"));
  Log::SetStderr(true);
  // The three refused definitions left nothing behind, and the one real collider was destroyed.
  EXPECT_EQ(world.ColliderCount(), 0u);
}

}  // namespace
}  // namespace gloop
