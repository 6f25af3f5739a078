#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/navigation/NavComponents.h"
#include "engine/navigation/NavigationSystem.h"

namespace gloop {
namespace {

// Two rooms split by a wall along z = 0 with a doorway closed by a door obstacle.
struct NavSceneTest : ::testing::Test {
  NavSceneTest() {
    Scene& s = engine.GetScene();
    s.CreateObject("Floor").AddComponent<NavMeshSurface>()->size = {20, 20};
    auto wall = [&](const char* name, float x, float width) {
      GameObject& o = s.CreateObject(name);
      o.transform().SetPosition({x, 0, 0});
      o.AddComponent<NavMeshObstacle>()->size = {width, 1, 0.5f};
      return &o;
    };
    wall("WallLeft", -5.5f, 9.0f);
    wall("WallRight", 5.5f, 9.0f);
    door = wall("Door", 0.0f, 2.0f);
    GameObject& ally = s.CreateObject("Ally");
    ally.transform().SetPosition({0, 0, -6});
    agent = ally.AddComponent<NavMeshAgent>();
    agent->speed = 4.0f;
    agent->stoppingDistance = 0.5f;
  }
  Engine engine;
  GameObject* door = nullptr;
  NavMeshAgent* agent = nullptr;
};

TEST_F(NavSceneTest, AgentWaitsAtAClosedDoorAndWalksThroughWhenItOpens) {
  agent->SetDestination({0, 0, 6});
  engine.RunFor(4.0);
  EXPECT_FALSE(agent->HasArrived());
  EXPECT_LT(agent->transform().Position().z, 0.0f) << "the door blocks the way";
  door->GetComponent<NavMeshObstacle>()->SetEnabled(false);
  engine.RunFor(5.0);
  EXPECT_TRUE(agent->HasArrived());
  EXPECT_NEAR(glm::distance(agent->transform().Position(), glm::vec3(0, 0, 6)), 0.5f, 0.1f);
}

TEST_F(NavSceneTest, PathGoesAroundTheWallAndMovingTheObjectWarpsTheAgent) {
  door->GetComponent<NavMeshObstacle>()->SetEnabled(false);
  engine.Frame(0.02);
  agent->Warp({-8, 0, -5});
  agent->SetDestination({-8, 0, 5});
  float maxAbsX = 0.0f;
  for (int i = 0; i < 600 && !agent->HasArrived(); ++i) {
    engine.Frame(1.0 / 60);
    glm::vec3 p = agent->transform().Position();
    if (std::abs(p.z) < 0.3f) maxAbsX = std::max(maxAbsX, std::abs(p.x));
  }
  EXPECT_TRUE(agent->HasArrived());
  EXPECT_LT(maxAbsX, 1.0f) << "crossed z = 0 only through the doorway";
  agent->transform().SetPosition({5, 0, 5});
  engine.Frame(0.02);
  EXPECT_NEAR(agent->transform().Position().x, 5.0f, 0.3f) << "a move by game code is kept";
}

// The slime's guide is an agent on a child of the slime, switched off between camera shows: while
// off it must not plan its old path again each time the slime moves, and once on it starts where its
// object is.
TEST_F(NavSceneTest, ASwitchedOffAgentMovedByItsObjectPlansNothingUntilSwitchedOn) {
  door->GetComponent<NavMeshObstacle>()->SetEnabled(false);
  agent->SetDestination({-8, 0, 5});
  engine.Frame(0.02);
  agent->SetEnabled(false);
  NavQuery& query = engine.Navigation().World().Query();
  for (int i = 0; i < 10; ++i) {
    query.FindPath({3, 0, -3}, {3, 0, -3});
    size_t sentinel = query.LastExpanded();
    agent->transform().SetPosition({-8.0f + 0.5f * float(i), 0, -6});
    engine.Frame(0.02);
    ASSERT_EQ(query.LastExpanded(), sentinel) << "no search while switched off, frame " << i;
  }
  agent->SetEnabled(true);
  engine.Frame(0.02);
  EXPECT_NEAR(agent->transform().Position().x, -3.5f, 0.3f) << "switched on where its object was put";
}

}  // namespace
}  // namespace gloop
