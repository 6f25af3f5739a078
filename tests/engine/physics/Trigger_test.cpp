/*
 * Steps small worlds and checks the enter and exit events that each step reports. TriggerEvents
 * holds the events of the latest step alone, so a test must read it after every step whose events
 * matter. CrossTrigger sends one mover past a slab and sums up what it saw, for the two crossing
 * tests; the others build their own scenes for teleports, removal, layers, event order and
 * repeatability.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloop {
namespace {

using namespace physics_test;

// A step of -1 means that no such event came. With no events at all, rightPair stays true and the
// two steps are equal, so the counts must be checked as well.
struct CrossingResult {
  int enters = 0;
  int exits = 0;
  int enterStep = -1;
  int exitStep = -1;
  bool rightPair = true;
};

// Body moves by its velocity and PosedCollider has no body and is placed anew before each step.
// BodyCarryingTrigger swaps the roles: the moving collider is the trigger and the slab is solid.
enum class Mover { Body, PosedCollider, BodyCarryingTrigger };

// A 1 m thick trigger slab at x = 0; something travels along +x from `startX` to well past it.
CrossingResult CrossTrigger(ColliderDef shape, Mover mover, float speed, float startX) {
  PhysicsWorld world;
  ColliderDef slabDef = BoxDef({0, 0, 0}, {0.5f, 2, 2});
  slabDef.owner = Owner(1);
  // Exactly one of the two colliders is a trigger, so each event has a single correct trigger and
  // other.
  bool moverIsTrigger = mover == Mover::BodyCarryingTrigger;
  slabDef.isTrigger = !moverIsTrigger;
  ColliderId slab = world.CreateCollider(slabDef);

  shape.owner = Owner(2);
  shape.isTrigger = moverIsTrigger;
  ColliderId moving;
  glm::vec3 position{startX, 0, 0};
  if (mover == Mover::PosedCollider) {
    shape.position = position;
    moving = world.CreateCollider(shape);
  } else {
    MakeBody(world, shape, position, {speed, 0, 0}, false, &moving);
  }

  CrossingResult r;
  // Enough steps to reach x = 10, plus five spare. At 80 m/s from -5.7 a step covers 1.6 m, so
  // 15.7 / 1.6 is cut to 9 and the run takes 14 steps.
  int steps = static_cast<int>((10.0f - startX) / (speed * kStep)) + 5;
  for (int step = 0; step < steps; ++step) {
    if (mover == Mover::PosedCollider) {
      // The new pose is set before the step, so the step sees the whole move since the last one. A
      // fast posed collider must still report the slab it passed.
      position.x += speed * kStep;
      world.SetPose(moving, position, glm::identity<glm::quat>());
    }
    world.Step(kStep);
    for (const TriggerEvent& e : world.TriggerEvents()) {
      ColliderId expectedTrigger = moverIsTrigger ? moving : slab;
      ColliderId expectedOther = moverIsTrigger ? slab : moving;
      // Once false it stays false, so one event with a wrong id or owner marks the whole run.
      r.rightPair = r.rightPair && e.trigger == expectedTrigger && e.other == expectedOther &&
                    e.triggerOwner == world.GetOwner(expectedTrigger) && e.otherOwner == world.GetOwner(expectedOther);
      if (e.kind == TriggerEventKind::Enter) {
        ++r.enters;
        r.enterStep = step;
      } else {
        ++r.exits;
        r.exitStep = step;
      }
    }
  }
  return r;
}

TEST(Trigger, CrossingGivesExactlyOneEnterThenOneExit) {
  struct Shape {
    const char* name;
    ColliderDef def;
  };
  // BoxDef makes static colliders by default, and two static colliders form no trigger pair, so
  // the box that is moved by its pose must be made non-static.
  ColliderDef smallBox = BoxDef({}, glm::vec3(0.1f), false);
  const Shape shapes[] = {{"small ball", SphereDef(0.1f)},
                          {"slime-sized ball", SphereDef(0.5f)},
                          {"thin capsule", CapsuleDef(0.1f, 1.0f)},
                          {"small box", smallBox}};
  const Mover movers[] = {Mover::Body, Mover::PosedCollider, Mover::BodyCarryingTrigger};
  // Four shapes, three movers, five speeds and two starts give 120 runs, each in its own world.
  for (const Shape& shape : shapes)
    for (Mover mover : movers)
      for (float speed : {1.0f, 7.0f, 20.0f, 50.0f, 80.0f})
        // The second start puts the 80 m/s steps either side of the slab: crossed within one step.
        for (float startX : {-5.0f, -5.7f}) {
          SCOPED_TRACE(std::string(shape.name) + " mover " + std::to_string(int(mover)) + " speed " +
                       std::to_string(speed) + " start " + std::to_string(startX));
          CrossingResult r = CrossTrigger(shape.def, mover, speed, startX);
          EXPECT_EQ(r.enters, 1);
          EXPECT_EQ(r.exits, 1);
          // Equal steps are allowed because a fast mover can enter and leave within one step.
          EXPECT_LE(r.enterStep, r.exitStep);
          EXPECT_TRUE(r.rightPair);
        }
}

TEST(Trigger, CrossingBetweenTwoStepsReportsEnterBeforeExitInThatStep) {
  // The ball's centre goes -5.7, -4.1, -2.5, -0.9, 0.7. With a radius of 0.1 it ends one step
  // short of the slab's face at -0.5 and the next beyond the face at 0.5, so no step ends with the
  // two overlapping.
  CrossingResult r = CrossTrigger(SphereDef(0.1f), Mover::Body, 80.0f, -5.7f);
  ASSERT_EQ(r.enters, 1);
  ASSERT_EQ(r.exits, 1);
  EXPECT_EQ(r.enterStep, r.exitStep);
}

TEST(Trigger, JumpingOverATriggerIsNotCrossingIt) {
  PhysicsWorld world;
  ColliderDef slab = BoxDef({0, 0, 0}, {0.5f, 2, 2});
  slab.isTrigger = true;
  world.CreateCollider(slab);
  BodyId body = MakeBody(world, SphereDef(0.2f), {-3, 0, 0}, {});
  world.Step(kStep);
  // SetBodyPosition teleports: the path from -3 to 3 is not swept, unlike a move made through
  // SetPose or by velocity. The step before it gives the body a settled place on the near side.
  world.SetBodyPosition(body, {3, 0, 0});
  world.Step(kStep);
  EXPECT_TRUE(world.TriggerEvents().empty());
}

// The ball rests inside the trigger; then one side goes away.
TEST(Trigger, DisablingOrDestroyingEitherSideExitsOnTheNextStep) {
  enum class Action { DisableOther, DestroyOther, DisableTrigger, DestroyTrigger };
  for (Action action : {Action::DisableOther, Action::DestroyOther, Action::DisableTrigger, Action::DestroyTrigger}) {
    SCOPED_TRACE(int(action));
    PhysicsWorld world;
    ColliderDef zoneDef = BoxDef({0, 0, 0}, glm::vec3(2.0f));
    zoneDef.isTrigger = true;
    zoneDef.owner = Owner(10);
    ColliderId zone = world.CreateCollider(zoneDef);
    ColliderDef ball = SphereDef(0.5f);
    ball.owner = Owner(20);
    ColliderId prey;
    MakeBody(world, ball, {0, 0, 0}, {}, false, &prey);

    world.Step(kStep);
    ASSERT_EQ(world.TriggerEvents().size(), 1u);
    // An overlap that goes on is silent; the enter event is not repeated.
    world.Step(kStep);
    ASSERT_TRUE(world.TriggerEvents().empty());

    switch (action) {
      case Action::DisableOther:
        world.SetEnabled(prey, false);
        break;
      case Action::DestroyOther:
        world.DestroyCollider(prey);
        break;
      case Action::DisableTrigger:
        world.SetEnabled(zone, false);
        break;
      case Action::DestroyTrigger:
        world.DestroyCollider(zone);
        break;
    }
    world.Step(kStep);
    // The exit must name both ids and both owners even when one of the colliders has already been
    // destroyed.
    TriggerEvent expected{TriggerEventKind::Exit, zone, prey, Owner(10), Owner(20)};
    ASSERT_EQ(world.TriggerEvents(), std::vector<TriggerEvent>{expected});
    world.Step(kStep);
    EXPECT_TRUE(world.TriggerEvents().empty());

    // Only a disabled collider can come back. Nothing has moved, yet switching it on counts as a
    // new enter.
    if (action == Action::DisableOther || action == Action::DisableTrigger) {
      world.SetEnabled(action == Action::DisableOther ? prey : zone, true);
      world.Step(kStep);
      expected.kind = TriggerEventKind::Enter;
      EXPECT_EQ(world.TriggerEvents(), std::vector<TriggerEvent>{expected});
    }
    EXPECT_TRUE(world.Validate());
  }
}

TEST(Trigger, LayerMatrixDecidesWhichPairsCount) {
  PhysicsWorld world;
  ColliderDef zoneDef = BoxDef({0, 0, 0}, glm::vec3(3.0f));
  zoneDef.isTrigger = true;
  zoneDef.layer = 3;
  ColliderId zone = world.CreateCollider(zoneDef);
  // Both balls lie fully inside the zone, so the layer matrix alone decides which pair is
  // reported.
  ColliderDef onFive = SphereDef(0.5f), onSix = SphereDef(0.5f);
  onFive.layer = 5;
  onSix.layer = 6;
  ColliderId five, six;
  MakeBody(world, onFive, {-1, 0, 0}, {}, false, &five);
  MakeBody(world, onSix, {1, 0, 0}, {}, false, &six);

  world.SetLayerCollision(5, 3, false);  // set one way round, must hold both ways
  world.Step(kStep);
  EXPECT_EQ(world.TriggerEvents(), (std::vector<TriggerEvent>{{TriggerEventKind::Enter, zone, six, {}, {}}}));

  world.SetLayerCollision(3, 6, false);  // switched off while inside: that pair ends
  world.SetLayerCollision(3, 5, true);
  world.Step(kStep);
  // Events follow the order of the pairs, not their kind: the ball on layer 5 was created first,
  // so its enter comes before the other ball's exit.
  EXPECT_EQ(world.TriggerEvents(), (std::vector<TriggerEvent>{{TriggerEventKind::Enter, zone, five, {}, {}},
                                                              {TriggerEventKind::Exit, zone, six, {}, {}}}));
}

TEST(Trigger, PairsAreReportedOnceInPairOrder) {
  PhysicsWorld world;
  // Created out of order on purpose; both triggers overlap everything.
  BodyId runner = world.CreateBody({});
  ColliderDef sensor = SphereDef(1.0f);
  sensor.isTrigger = true;
  sensor.body = runner;
  ColliderId bodySensor = world.CreateCollider(sensor);
  ColliderDef zoneDef = BoxDef({0, 0, 0}, glm::vec3(2.0f));
  zoneDef.isTrigger = true;
  ColliderId zone = world.CreateCollider(zoneDef);
  ColliderDef solid = SphereDef(0.5f);
  solid.body = runner;
  ColliderId bodySolid = world.CreateCollider(solid);
  ColliderId wall = world.CreateCollider(BoxDef({0, -1, 0}, {3, 0.2f, 3}));  // static, not a trigger

  world.Step(kStep);
  // The body's own trigger does not see its own solid; the static zone does not see the static wall;
  // the two triggers meet once, the lower id named as the trigger.
  std::vector<TriggerEvent> expected = {{TriggerEventKind::Enter, bodySensor, zone, {}, {}},
                                        {TriggerEventKind::Enter, bodySensor, wall, {}, {}},
                                        {TriggerEventKind::Enter, zone, bodySolid, {}, {}}};
  // The comparison includes order: pairs are sorted by the trigger's id and then by the other's,
  // and ids here rise in order of creation: sensor, zone, solid, wall.
  EXPECT_EQ(world.TriggerEvents(), expected);
}

// Same script, two worlds: identical events and end state, down to the bit.
TEST(Trigger, SameInputsGiveSameEventsAndPositions) {
  // Each call builds its own world, so nothing can carry over from the first run to the second.
  auto run = [] {
    PhysicsWorld world;
    for (int i = 0; i < 6; ++i) {
      // The zones are centred at x = -8, -5, -2, 1, 4 and 7 and are 1.2 m wide, so they leave gaps
      // of 1.8 m and a body passing along the row enters and leaves them in turn.
      ColliderDef zone = BoxDef({float(i) * 3.0f - 8.0f, 0, 0}, {0.6f, 2, 2});
      zone.isTrigger = true;
      world.CreateCollider(zone);
    }
    world.CreateCollider(BoxDef({0, 0, 6}, {12, 2, 0.5f}));
    std::vector<BodyId> bodies;
    for (int i = 0; i < 8; ++i)
      bodies.push_back(MakeBody(world, SphereDef(0.3f + 0.05f * float(i)), {-12.0f + float(i), 0, float(i % 3) - 1.0f},
                                {4.0f + float(i) * 3.0f, 0, 2.0f + float(i % 2)}));
    std::vector<TriggerEvent> events;
    for (int step = 0; step < 200; ++step) {
      world.Step(kStep);
      // Copied after every step, since the next step replaces the list.
      events.insert(events.end(), world.TriggerEvents().begin(), world.TriggerEvents().end());
    }
    std::vector<glm::vec3> positions;
    for (BodyId b : bodies) positions.push_back(world.GetBodyPosition(b));
    return std::make_pair(events, positions);
  };
  auto first = run();
  auto second = run();
  // Two empty lists would be equal too, so the script must first prove that it causes events.
  EXPECT_GT(first.first.size(), 20u);
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
}

}  // namespace
}  // namespace gloop
