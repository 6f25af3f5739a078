// Small levels the navigation tests share: two rooms parted by a wall with a doorway and a door.
#pragma once

#include "engine/navigation/NavBuildDef.h"
#include "engine/navigation/NavGrid.h"

#include <glm/geometric.hpp>
#include <glm/glm.hpp>
#include <glm/vec2.hpp>

namespace gloop::navtest {

// Room A is x 0..8, room B x 8..16, both z 0..6 at floor height 0. The wall at x = 8 leaves a
// doorway at z 2.2..3.8; obstacle kDoor fills it and starts closed.
constexpr size_t kDoor = 2;

inline NavBuildDef TwoRooms(bool doorClosed = true) {
  NavBuildDef def;
  def.floors = {{{0, 0}, {8, 6}, 0.0f}, {{8, 0}, {16, 6}, 0.0f}};
  def.obstacles = {
      {.center = {8, 0, 1.1f}, .halfExtents = {0.1f, 1.1f}},  // wall below the doorway
      {.center = {8, 0, 4.9f}, .halfExtents = {0.1f, 1.1f}},  // wall above it
      {.center = {8, 0, 3.0f}, .halfExtents = {0.1f, 0.8f}, .enabled = doorClosed},
  };
  return def;
}

// Every point every 5 cm along the path lies in a walkable cell.
inline bool StaysOnArea(const NavGrid& grid, const std::vector<glm::vec3>& points) {
  for (size_t i = 1; i < points.size(); ++i) {
    glm::vec3 a = points[i - 1], b = points[i];
    int steps = 1 + int(glm::length(glm::vec2(b.x - a.x, b.z - a.z)) / 0.05f);
    for (int s = 0; s <= steps; ++s)
      if (!grid.IsWalkable(a + (b - a) * (float(s) / float(steps)))) return false;
  }
  return true;
}

}  // namespace gloop::navtest
