// What the walkable area of a level is made of: floor rectangles and the shapes that block them.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace gloop {

// A walkable rectangle on the ground plane, axis-aligned on x/z, at height y. Rooms and the
// corridors between them are separate floors that touch or overlap; where floors overlap the
// highest one wins, because the grid keeps one layer.
struct NavFloor {
  glm::vec2 min{0.0f};  // (x, z) corner, metres
  glm::vec2 max{0.0f};  // (x, z) corner, metres
  float y = 0.0f;
};

enum class NavShape { Box, Circle };

// Something an agent must walk around: a wall, a crate, a closed door, a pillar. The grid
// inflates it by the agent radius so an agent's centre keeps its body clear of it.
struct NavObstacle {
  NavShape shape = NavShape::Box;
  glm::vec3 center{0.0f};      // metres; y is ignored, obstacles block every floor height
  glm::vec2 halfExtents{0.5f}; // box half size along its own x and z, metres
  float yaw = 0.0f;            // box rotation about +y, radians, same sense as glm::angleAxis
  float radius = 0.5f;         // circle radius, metres
  bool enabled = true;         // a door that starts open is an obstacle that starts disabled
};

struct NavBuildDef {
  float cellSize = 0.5f;     // metres per grid cell
  float agentRadius = 0.35f; // metres; obstacles grow by it
  // Floor edges without walls are ledges: keep agents' bodies on the floor by eroding the edges
  // by the agent radius too. Turn off when walls always stand at the floor edges anyway.
  bool erodeFloorEdges = true;
  float snapDistance = 1.0f; // metres a path end may be moved to reach a walkable cell
  std::vector<NavFloor> floors;
  std::vector<NavObstacle> obstacles;
};

}  // namespace gloop
