#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavTestLevel.h"
#include "engine/navigation/NavWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

namespace gloop {
namespace {

constexpr float kStep = 0.02f;  // the game's fixed step

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

struct Walk {
  int arrivals = 0;
  int steps = 0;
  bool leftArea = false;
  bool tooFast = false;
  bool remainingGrew = false;
  bool brakedTooLate = false;  // faster than braking at its acceleration could stop in time
};

// Updates until the agent arrives (or time runs out), watching what a player could see go wrong.
Walk WalkUntilArrived(NavWorld& world, AgentId id, float maxSeconds) {
  Walk w;
  Connection c = world.Arrived.Subscribe([&](AgentId who) { w.arrivals += who == id; });
  NavAgent& agent = *world.GetAgent(id);
  float lastRemaining = agent.RemainingDistance();
  for (; w.steps * kStep < maxSeconds && !agent.HasArrived(); ++w.steps) {
    world.Update(kStep);
    w.leftArea |= !world.Grid().IsWalkable(agent.Position());
    w.tooFast |= glm::length(agent.Velocity()) > agent.speed + 1e-3f;
    w.remainingGrew |= agent.RemainingDistance() > lastRemaining + 1e-4f;
    const float room = std::max(lastRemaining - agent.stoppingDistance, 0.0f);
    // One step of slack: the braking curve is followed one fixed step at a time.
    const float curve = std::sqrt(2.0f * agent.acceleration * room) + agent.acceleration * kStep;
    w.brakedTooLate |= glm::length(agent.Velocity()) > curve + 1e-3f;
    lastRemaining = agent.RemainingDistance();
  }
  for (int i = 0; i < 10; ++i) world.Update(kStep);  // arrival must be reported once, not every frame
  return w;
}

TEST(NavWorld, AgentWalksThroughTheDoorwayAndStopsWithinStoppingDistance) {
  NavGrid grid(navtest::TwoRooms(false));
  const glm::vec3 goal{14, 0, 1};
  for (float stopping : {0.0f, 1.5f}) {
    SCOPED_TRACE(stopping);
    NavWorld world(grid);
    AgentId id = world.CreateAgent({.position = {2, 0, 1}, .speed = 3.0f, .acceleration = 6.0f,
                                    .stoppingDistance = stopping});
    NavAgent& agent = *world.GetAgent(id);
    ASSERT_EQ(agent.SetDestination(goal), NavPathStatus::Found);
    EXPECT_FALSE(agent.HasArrived());

    world.Update(kStep);  // from rest it can only gain acceleration * dt
    EXPECT_NEAR(glm::length(agent.Velocity()), 6.0f * kStep, 1e-4f);

    Walk w = WalkUntilArrived(world, id, 20.0f);
    ASSERT_TRUE(agent.HasArrived());
    EXPECT_EQ(w.arrivals, 1);
    EXPECT_FALSE(w.leftArea);
    EXPECT_FALSE(w.tooFast);
    EXPECT_FALSE(w.remainingGrew);
    EXPECT_FALSE(w.brakedTooLate);
    EXPECT_NEAR(agent.RemainingDistance(), stopping, 1e-3f);
    EXPECT_NEAR(glm::length(agent.Velocity()), 0.0f, 1e-6f);  // halted, not sliding on
    // Path about 12.6 m at 3 m/s plus the ramps at each end: never dawdling, never teleporting.
    const float path = agent.Path().Length() - stopping;
    EXPECT_GT(w.steps * kStep, path / 3.0f);
    EXPECT_LT(w.steps * kStep, path / 3.0f + 3.0f / 6.0f + 0.2f);
    // Facing follows the last leg, which heads roughly +x.
    EXPECT_NEAR(std::sin(agent.Facing()), 1.0f, 0.1f);
  }
}

TEST(NavWorld, DisabledAgentHoldsItsStateAndCarriesOnWhenEnabled) {
  NavGrid grid(navtest::TwoRooms(false));
  NavWorld world(grid);
  AgentId id = world.CreateAgent({.position = {2, 0, 3}});
  NavAgent& agent = *world.GetAgent(id);
  agent.SetDestination({14, 0, 3});
  for (int i = 0; i < 30; ++i) world.Update(kStep);

  agent.enabled = false;
  const glm::vec3 position = agent.Position(), velocity = agent.Velocity();
  const float remaining = agent.RemainingDistance();
  for (int i = 0; i < 200; ++i) world.Update(kStep);
  EXPECT_EQ(agent.Position(), position);
  EXPECT_EQ(agent.Velocity(), velocity);
  EXPECT_EQ(agent.RemainingDistance(), remaining);
  EXPECT_TRUE(agent.HasDestination());

  agent.enabled = true;
  world.Update(kStep);
  EXPECT_GT(Flat(agent.Position(), position), glm::length(velocity) * kStep * 0.9f);  // no restart from rest
  EXPECT_TRUE(WalkUntilArrived(world, id, 10.0f).arrivals == 1);
}

TEST(NavWorld, AgentWaitsAtAShutDoorAndGoesWhenItOpens) {
  NavGrid grid(navtest::TwoRooms(true));
  NavWorld world(grid);
  AgentId id = world.CreateAgent({.position = {2, 0, 3}});
  NavAgent& agent = *world.GetAgent(id);
  EXPECT_EQ(agent.SetDestination({14, 0, 3}), NavPathStatus::NoRoute);
  for (int i = 0; i < 50; ++i) world.Update(kStep);
  EXPECT_EQ(agent.Position(), glm::vec3(2, 0, 3));
  EXPECT_FALSE(agent.HasArrived());
  EXPECT_TRUE(std::isinf(agent.RemainingDistance()));

  grid.SetObstacleEnabled(navtest::kDoor, false);
  Walk w = WalkUntilArrived(world, id, 10.0f);
  EXPECT_EQ(w.arrivals, 1);
  EXPECT_FALSE(w.leftArea);
  EXPECT_NEAR(agent.Position().x, 14.0f, 1e-3f);
}

// The door shuts while the agent is walking through it: it must not walk on through the door.
TEST(NavWorld, DoorShutInFrontOfAnAgentStopsIt) {
  NavGrid grid(navtest::TwoRooms(false));
  NavWorld world(grid);
  AgentId id = world.CreateAgent({.position = {4, 0, 3}});
  NavAgent& agent = *world.GetAgent(id);
  agent.SetDestination({14, 0, 3});
  for (int i = 0; i < 20; ++i) world.Update(kStep);
  grid.SetObstacleEnabled(navtest::kDoor, true);
  for (int i = 0; i < 500; ++i) world.Update(kStep);
  EXPECT_LT(agent.Position().x, 7.9f);
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::NoRoute);
  EXPECT_FALSE(agent.HasArrived());
}

TEST(NavWorld, StoppedAgentBrakesAndWaitsOnItsPath) {
  NavGrid grid(navtest::TwoRooms(false));
  NavWorld world(grid);
  AgentId id = world.CreateAgent({.position = {2, 0, 3}, .speed = 4.0f, .acceleration = 8.0f});
  NavAgent& agent = *world.GetAgent(id);
  agent.SetDestination({14, 0, 3});
  for (int i = 0; i < 50; ++i) world.Update(kStep);  // at full speed by now
  agent.isStopped = true;
  world.Update(kStep);
  EXPECT_NEAR(glm::length(agent.Velocity()), 4.0f - 8.0f * kStep, 1e-3f);  // brakes, not a wall
  for (int i = 0; i < 50; ++i) world.Update(kStep);
  const glm::vec3 waiting = agent.Position();
  world.Update(kStep);
  EXPECT_EQ(agent.Position(), waiting);
  EXPECT_TRUE(grid.IsWalkable(waiting));
  agent.isStopped = false;
  EXPECT_EQ(WalkUntilArrived(world, id, 10.0f).arrivals, 1);
}

TEST(NavWorld, WarpAndCreationSnapOntoTheArea) {
  NavBuildDef def = navtest::TwoRooms(false);
  def.obstacles.push_back({.center = {4, 0, 3}, .halfExtents = {0.4f, 0.4f}});  // a crate
  NavGrid grid(def);
  NavWorld world(grid);
  AgentId id = world.CreateAgent({.position = {4, 0, 3.1f}});  // made inside the crate
  NavAgent& agent = *world.GetAgent(id);
  EXPECT_TRUE(grid.IsWalkable(agent.Position()));

  EXPECT_FALSE(agent.Warp({40, 0, 3}));  // nowhere near the area: stays where it was
  EXPECT_TRUE(grid.IsWalkable(agent.Position()));
  ASSERT_TRUE(agent.Warp({12, 0, 3}));
  EXPECT_EQ(agent.Position(), glm::vec3(12, 0, 3));
  EXPECT_EQ(agent.SetDestination({3.9f, 0, 3.2f}), NavPathStatus::Found);  // inside the crate
  EXPECT_EQ(WalkUntilArrived(world, id, 10.0f).arrivals, 1);
  EXPECT_TRUE(grid.IsWalkable(agent.Position()));
}

// Arrival is raised after every agent moved, so a listener may remove agents, itself included.
TEST(NavWorld, ArrivalListenerMayDestroyAgents) {
  NavGrid grid(navtest::TwoRooms(false));
  NavWorld world(grid);
  AgentId a = world.CreateAgent({.position = {2, 0, 3}});
  AgentId b = world.CreateAgent({.position = {2.5f, 0, 3}});
  world.GetAgent(a)->SetDestination({3, 0, 3});
  world.GetAgent(b)->SetDestination({3, 0, 3});
  std::vector<AgentId> heard;
  Connection c = world.Arrived.Subscribe([&](AgentId id) {
    heard.push_back(id);
    world.DestroyAgent(a);
    world.DestroyAgent(b);
  });
  for (int i = 0; i < 200; ++i) world.Update(kStep);
  EXPECT_FALSE(heard.empty());
  EXPECT_EQ(world.AgentCount(), 0u);
  EXPECT_EQ(world.GetAgent(a), nullptr);
}

// Same level, same orders, same steps: the same end state to the last bit.
TEST(NavWorld, RunsAreDeterministic) {
  auto run = [] {
    NavGrid grid(navtest::TwoRooms(false));
    NavWorld world(grid);
    std::vector<AgentId> ids;
    for (int i = 0; i < 4; ++i) {
      ids.push_back(world.CreateAgent({.position = {1.0f + i, 0, 1.0f + i}, .speed = 2.0f + i}));
      world.GetAgent(ids.back())->SetDestination({15.0f - i, 0, 5.0f - i});
    }
    std::vector<glm::vec3> trace;
    for (int step = 0; step < 300; ++step) {
      world.Update(kStep);
      if (step == 100) grid.SetObstacleEnabled(navtest::kDoor, true);
      if (step == 150) grid.SetObstacleEnabled(navtest::kDoor, false);
      for (AgentId id : ids) trace.push_back(world.GetAgent(id)->Position());
    }
    return trace;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace gloop
