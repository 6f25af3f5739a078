#include "engine/Log.h"
#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavQuery.h"
#include "engine/navigation/NavTestLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <glm/glm.hpp>

namespace gloop {
namespace {

NavBuildDef OpenRoom(float size, float agentRadius = 0.0f) {
  NavBuildDef def;
  def.agentRadius = agentRadius;
  def.floors = {{{0, 0}, {size, size}, 0.0f}};
  return def;
}

// Each wall spans the whole 6 m room along z; a leak anywhere would let a path through.
TEST(NavGrid, WallsPartTheRoomWhateverTheirShape) {
  struct Case {
    const char* name;
    NavObstacle wall;
  };
  const Case cases[] = {
      // Thinner than a cell and between cell centres: only the bare-overlap rule catches it.
      {"thin wall", {.center = {3.1f, 0, 3}, .halfExtents = {0.02f, 3.5f}}},
      {"quarter-turned box", {.center = {3.1f, 0, 3}, .halfExtents = {3.5f, 0.02f}, .yaw = 1.5707963f}},
      // Slanted thin walls are the ones that leak through cell corners when rasterised loosely.
      {"slanted thin box", {.center = {3, 0, 3}, .halfExtents = {0.03f, 4.3f}, .yaw = 0.3f}},
      {"circle", {.shape = NavShape::Circle, .center = {3, 0, 3}, .radius = 3.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavBuildDef def = OpenRoom(6.0f);
    def.obstacles = {c.wall};
    NavGrid grid(def);
    NavQuery query(grid);
    NavPath path;
    EXPECT_EQ(query.FindPath({0.25f, 0, 0.25f}, {5.75f, 0, 5.75f}, 0.0f, path), NavPathStatus::NoRoute);
    EXPECT_FALSE(grid.HasLineOfSight({0.25f, 0, 0.25f}, {5.75f, 0, 5.75f}));
    EXPECT_TRUE(grid.Validate());
  }
}

// A box whose sides lie on cell borders blocks exactly its own cells plus the agent radius.
TEST(NavGrid, BoxOnCellBordersBlocksItsCellsGrownByTheRadius) {
  struct Case {
    float radius;
    int firstBlocked, lastBlocked;  // cell columns along x
  };
  for (Case c : {Case{0.0f, 4, 5}, Case{0.35f, 3, 6}, Case{0.8f, 2, 7}}) {
    SCOPED_TRACE(c.radius);
    NavBuildDef def = OpenRoom(6.0f, c.radius);
    def.erodeFloorEdges = false;
    def.obstacles = {{.center = {2.5f, 0, 3}, .halfExtents = {0.5f, 0.5f}}};
    NavGrid grid(def);
    for (int x = 0; x < grid.Width(); ++x) {
      SCOPED_TRACE(x);
      EXPECT_EQ(grid.IsWalkableCell(x, 5), x < c.firstBlocked || x > c.lastBlocked);
    }
  }
}

// Floors touching at x = 4 form one area: erosion must bite at the outer edges, not the seam.
TEST(NavGrid, FloorsErodeAtTheirEdgesButJoinAtSeams) {
  NavBuildDef def;
  def.agentRadius = 0.35f;
  def.floors = {{{0, 0}, {4, 4}, 0.0f}, {{4, 0}, {8, 4}, 0.5f}, {{1, 1}, {2, 2}, 1.0f}};
  NavGrid grid(def);
  EXPECT_FALSE(grid.IsWalkable({0.25f, 0, 2.25f}));  // 0.25 m from a ledge
  EXPECT_TRUE(grid.IsWalkable({0.75f, 0, 2.25f}));
  EXPECT_TRUE(grid.IsWalkable({3.75f, 0, 2.25f}));
  EXPECT_TRUE(grid.IsWalkable({4.25f, 0, 2.25f}));
  EXPECT_TRUE(grid.HasLineOfSight({1, 0, 3}, {7, 0, 3}));
  EXPECT_FLOAT_EQ(grid.FloorHeight(7, 4), 0.0f);
  EXPECT_FLOAT_EQ(grid.FloorHeight(8, 4), 0.5f);
  EXPECT_FLOAT_EQ(grid.FloorHeight(2, 2), 1.0f);  // the raised platform wins where floors overlap

  def.erodeFloorEdges = false;
  EXPECT_TRUE(NavGrid(def).IsWalkable({0.25f, 0, 2.25f}));
}

TEST(NavGrid, SamplePositionSnapsOntoTheNearestWalkableCell) {
  NavBuildDef def = OpenRoom(6.0f);
  def.floors[0].y = 0.4f;
  def.obstacles = {{.center = {3, 0, 3}, .halfExtents = {1, 1}}};  // covers cells 4..7 both ways
  NavGrid grid(def);
  struct Case {
    const char* name;
    glm::vec3 point;
    float maxDistance;
    std::optional<glm::vec3> expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"on the area stays put", {1.1f, 7, 1.2f}, 0.0f, glm::vec3{1.1f, 0.4f, 1.2f}},
      {"inside the box goes out the near side", {2.2f, 0, 3.1f}, 1.0f, glm::vec3{1.75f, 0.4f, 3.25f}},
      {"box centre is too far", {3, 0, 3}, 1.0f, std::nullopt},
      {"off the floor comes back on", {-0.5f, 0, 0.1f}, 1.0f, glm::vec3{0.25f, 0.4f, 0.25f}},
      {"far off the floor", {-5, 0, 0}, 1.0f, std::nullopt},
      {"not a number", {nan, 0, 0}, 1.0f, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<glm::vec3> got = grid.SamplePosition(c.point, c.maxDistance);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_FLOAT_EQ(got->x, c.expected->x);
      EXPECT_FLOAT_EQ(got->y, c.expected->y);
      EXPECT_FLOAT_EQ(got->z, c.expected->z);
    }
  }
}

TEST(NavGrid, TogglingADoorMatchesAFreshBuild) {
  NavGrid grid(navtest::TwoRooms(true));
  const NavGrid open(navtest::TwoRooms(false));
  const NavGrid closed(navtest::TwoRooms(true));
  auto same = [](const NavGrid& a, const NavGrid& b) {
    for (int z = 0; z < a.Depth(); ++z)
      for (int x = 0; x < a.Width(); ++x)
        if (a.IsWalkableCell(x, z) != b.IsWalkableCell(x, z)) return false;
    return true;
  };

  uint32_t version = grid.Version();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(grid.SetObstacleEnabled(navtest::kDoor, false));
    EXPECT_TRUE(same(grid, open));
    EXPECT_NE(grid.Version(), version);
    version = grid.Version();
    ASSERT_TRUE(grid.SetObstacleEnabled(navtest::kDoor, true));
    EXPECT_TRUE(same(grid, closed));
    EXPECT_TRUE(grid.Validate());
    version = grid.Version();
  }
  // The door overlaps the wall ends: opening it must not open the wall where they share cells.
  grid.SetObstacleEnabled(navtest::kDoor, false);
  EXPECT_FALSE(grid.IsWalkable({8, 0, 1}));

  version = grid.Version();
  grid.SetObstacleEnabled(navtest::kDoor, false);  // already open: agents need not plan again
  EXPECT_EQ(grid.Version(), version);
  EXPECT_FALSE(grid.SetObstacleEnabled(99, true));
}

TEST(NavGrid, BadDataIsLoggedAndLeftOut) {
  Log::SetStderr(false);
  LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  NavBuildDef def = OpenRoom(4.0f);
  def.cellSize = -1.0f;
  def.floors.push_back({{5, 5}, {nan, 9}, 0.0f});
  def.floors.push_back({{9, 9}, {8, 10}, 0.0f});  // inverted
  def.obstacles = {{.center = {nan, 0, 0}}, {.shape = NavShape::Circle, .center = {2, 0, 2}, .radius = -1}};
  NavGrid grid(def);
  Log::SetStderr(true);

  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cellSize"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "floor 1"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "floor 2"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "obstacle 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "obstacle 1"));
  // What is left is the good 4 m room at the default cell size, every cell walkable.
  EXPECT_FLOAT_EQ(grid.CellSize(), 0.5f);
  EXPECT_EQ(grid.Width(), 8);
  EXPECT_EQ(grid.WalkableCount(), 64u);
  EXPECT_EQ(grid.ObstacleCount(), 2u);  // indices still match the data
  // Toggling a left-out obstacle (a door with broken numbers) is harmless.
  EXPECT_TRUE(grid.SetObstacleEnabled(0, false));
  EXPECT_TRUE(grid.SetObstacleEnabled(0, true));
  EXPECT_EQ(grid.WalkableCount(), 64u);
  EXPECT_TRUE(grid.Validate());

  LogCapture huge;
  Log::SetStderr(false);
  NavGrid tooBig(OpenRoom(1e6f));
  Log::SetStderr(true);
  EXPECT_TRUE(huge.Contains(LogLevel::Error, "cells"));
  EXPECT_EQ(tooBig.WalkableCount(), 0u);
  EXPECT_FALSE(tooBig.SamplePosition({1, 0, 1}, 10.0f).has_value());
}

}  // namespace
}  // namespace gloop
