#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavQuery.h"
#include "engine/navigation/NavTestLevel.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

namespace gloop {
namespace {

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

TEST(NavQuery, PathGoesThroughTheDoorwayInFewStraightSegments) {
  NavGrid grid(navtest::TwoRooms(false));
  NavQuery query(grid);
  const glm::vec3 start{2, 0, 0.8f}, end{14, 0, 1.0f};
  ASSERT_FALSE(grid.HasLineOfSight(start, end));  // the wall is in the way

  NavPath path;
  ASSERT_EQ(query.FindPath(start, end, path), NavPathStatus::Found);
  ASSERT_GE(path.points.size(), 3u);
  EXPECT_LE(path.points.size(), 4u);  // one or two corners at the doorway, nothing else
  EXPECT_FLOAT_EQ(path.points.front().x, start.x);
  EXPECT_FLOAT_EQ(path.points.back().x, end.x);
  EXPECT_FLOAT_EQ(path.points.back().z, end.z);
  EXPECT_TRUE(navtest::StaysOnArea(grid, path.points));
  for (size_t i = 1; i < path.points.size(); ++i) EXPECT_TRUE(grid.HasLineOfSight(path.points[i - 1], path.points[i]));
  // Every corner is at the doorway (x 7..9, z 2.5..3.5): the only reason to turn.
  for (size_t i = 1; i + 1 < path.points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(path.points[i].x, 8.0f, 1.0f);
    EXPECT_NEAR(path.points[i].z, 3.0f, 0.5f);
  }
  // Pulled straight it beats the cell-by-cell route and comes near the two legs via the doorway.
  EXPECT_LT(path.Length(), path.gridLength - 0.3f);
  EXPECT_LT(path.Length(), Flat(start, {8, 0, 2.75f}) + Flat({8, 0, 2.75f}, end) + 0.3f);
}

TEST(NavQuery, OpenGroundGivesAStraightLineOfOctileGridLength) {
  NavBuildDef def;
  def.agentRadius = 0.0f;
  def.floors = {{{0, 0}, {10, 10}, 0.25f}};
  NavGrid grid(def);
  NavQuery query(grid);
  NavPath path;
  ASSERT_EQ(query.FindPath({0.25f, 9, 0.25f}, {9.25f, 0, 4.25f}, path), NavPathStatus::Found);
  ASSERT_EQ(path.points.size(), 2u);
  EXPECT_FLOAT_EQ(path.points[0].y, 0.25f);
  EXPECT_FLOAT_EQ(path.points[1].y, 0.25f);
  // 18 by 8 cells: 8 diagonal and 10 straight steps of 0.5 m.
  EXPECT_NEAR(path.gridLength, 0.5f * (10 + 8 * std::sqrt(2.0f)), 1e-4f);
  EXPECT_NEAR(path.Length(), std::hypot(9.0f, 4.0f), 1e-4f);
}

TEST(NavQuery, ReportsWhyThereIsNoPath) {
  NavGrid grid(navtest::TwoRooms(true));
  NavQuery query(grid);
  struct Case {
    const char* name;
    glm::vec3 start, end;
    NavPathStatus status;
  };
  const Case cases[] = {
      {"door shut", {2, 0, 3}, {14, 0, 3}, NavPathStatus::NoRoute},
      {"start far off the floor", {-9, 0, 3}, {2, 0, 3}, NavPathStatus::StartUnreachable},
      {"end far off the floor", {2, 0, 3}, {30, 0, 3}, NavPathStatus::EndUnreachable},
      {"same room", {2, 0, 3}, {6, 0, 1}, NavPathStatus::Found},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavPath path;
    path.points.push_back({1, 2, 3});  // stale output from an earlier search must go
    EXPECT_EQ(query.FindPath(c.start, c.end, path), c.status);
    EXPECT_EQ(path.points.empty(), c.status != NavPathStatus::Found);
    EXPECT_EQ(query.FindPath(c.start, c.end).empty(), c.status != NavPathStatus::Found);
  }
}

TEST(NavQuery, OpeningTheDoorMakesTheWay) {
  NavGrid grid(navtest::TwoRooms(true));
  NavQuery query(grid);
  NavPath path;
  const glm::vec3 a{2, 0, 3}, b{14, 0, 3};
  EXPECT_EQ(query.FindPath(a, b, path), NavPathStatus::NoRoute);
  grid.SetObstacleEnabled(navtest::kDoor, false);
  ASSERT_EQ(query.FindPath(a, b, path), NavPathStatus::Found);
  EXPECT_NEAR(path.Length(), 12.0f, 1e-4f);  // straight through the doorway
  grid.SetObstacleEnabled(navtest::kDoor, true);
  EXPECT_EQ(query.FindPath(a, b, path), NavPathStatus::NoRoute);
}

TEST(NavQuery, StartInsideAnObstacleSnapsOut) {
  NavBuildDef def = navtest::TwoRooms(false);
  def.obstacles.push_back({.shape = NavShape::Circle, .center = {3, 0, 3}, .radius = 0.5f});  // a barrel
  NavGrid grid(def);
  NavQuery query(grid);
  NavPath path;
  ASSERT_EQ(query.FindPath({3.1f, 0, 3.1f}, {14, 0, 3}, path), NavPathStatus::Found);
  const glm::vec3 first = path.points.front();
  EXPECT_TRUE(grid.IsWalkable(first));
  EXPECT_GT(Flat(first, {3, 0, 3}), 0.5f + def.agentRadius);  // clear of the barrel, body and all
  EXPECT_LE(Flat(first, {3.1f, 0, 3.1f}), def.snapDistance);
  EXPECT_TRUE(navtest::StaysOnArea(grid, path.points));
}

// Two crates touching only at a corner: the diagonal gap between them is no way through.
TEST(NavQuery, NeverSqueezesBetweenDiagonalNeighbours) {
  NavBuildDef def;
  def.agentRadius = 0.0f;
  def.floors = {{{0, 0}, {1, 1}, 0.0f}};  // 2 x 2 cells
  def.obstacles = {{.center = {0.75f, 0, 0.25f}, .halfExtents = {0.25f, 0.25f}},
                   {.center = {0.25f, 0, 0.75f}, .halfExtents = {0.25f, 0.25f}}};
  NavGrid grid(def);
  ASSERT_TRUE(grid.IsWalkableCell(0, 0));
  ASSERT_TRUE(grid.IsWalkableCell(1, 1));
  NavQuery query(grid);
  NavPath path;
  EXPECT_EQ(query.FindPath({0.25f, 0, 0.25f}, {0.75f, 0, 0.75f}, 0.0f, path), NavPathStatus::NoRoute);
  EXPECT_FALSE(grid.HasLineOfSight({0.25f, 0, 0.25f}, {0.75f, 0, 0.75f}));
}

// A storeroom of crates at odd angles and barrels, fixed seed: whatever two points are asked
// for, a found path keeps to walkable cells and every leg has a clear line of sight.
TEST(NavQuery, PathsThroughClutterNeverCrossBlockedCells) {
  uint32_t seed = 7;
  auto random = [&](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
  };
  NavBuildDef def;
  def.floors = {{{0, 0}, {12, 12}, 0.0f}, {{12, 4}, {20, 8}, 0.3f}};
  for (int i = 0; i < 25; ++i)
    def.obstacles.push_back({.center = {random(0, 20), 0, random(0, 12)},
                             .halfExtents = {random(0.1f, 1.2f), random(0.1f, 0.6f)},
                             .yaw = random(0, 3.14159f)});
  for (int i = 0; i < 10; ++i)
    def.obstacles.push_back({.shape = NavShape::Circle, .center = {random(0, 20), 0, random(0, 12)},
                             .radius = random(0.2f, 0.8f)});
  NavGrid grid(def);
  NavQuery query(grid);
  NavPath path;
  int found = 0;
  for (int i = 0; i < 300; ++i) {
    glm::vec3 a{random(0, 20), 0, random(0, 12)}, b{random(0, 20), 0, random(0, 12)};
    if (query.FindPath(a, b, path) != NavPathStatus::Found) continue;
    ++found;
    SCOPED_TRACE(i);
    ASSERT_TRUE(navtest::StaysOnArea(grid, path.points));
    for (size_t k = 1; k < path.points.size(); ++k) ASSERT_TRUE(grid.HasLineOfSight(path.points[k - 1], path.points[k]));
    ASSERT_LE(path.Length(), path.gridLength + 1e-3f);
    for (const glm::vec3& p : path.points) {
      glm::ivec2 c = grid.CellOf(p);
      ASSERT_FLOAT_EQ(p.y, grid.FloorHeight(c.x, c.y));
    }
  }
  EXPECT_GT(found, 150);  // the clutter must leave most of the room reachable, or this proves little
}

// Pillars in an open hall make many equally short routes; the choice must never depend on
// what the query searched before or on which query object runs it.
TEST(NavQuery, SameRequestGivesTheSamePath) {
  NavBuildDef def;
  def.floors = {{{0, 0}, {20, 20}, 0.0f}};
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      def.obstacles.push_back({.shape = NavShape::Circle, .center = {2.0f + 4 * i, 0, 2.0f + 4 * j}, .radius = 0.6f});
  NavGrid grid(def);
  NavQuery first(grid), second(grid);
  const std::vector<glm::vec3> expected = first.FindPath({0.5f, 0, 0.5f}, {19.5f, 0, 19.5f});
  ASSERT_FALSE(expected.empty());
  first.FindPath({19.5f, 0, 0.5f}, {0.5f, 0, 19.5f});
  EXPECT_EQ(first.FindPath({0.5f, 0, 0.5f}, {19.5f, 0, 19.5f}), expected);
  EXPECT_EQ(second.FindPath({0.5f, 0, 0.5f}, {19.5f, 0, 19.5f}), expected);
  EXPECT_TRUE(navtest::StaysOnArea(grid, expected));
}

}  // namespace
}  // namespace gloop
