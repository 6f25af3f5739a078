// The walkable area of a level as a grid of cells on the ground plane (x, z), with doors that open.
#pragma once

#include "engine/navigation/NavBuildDef.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace gloop {

// A cell is walkable when its centre lies on a floor (eroded by the agent radius when asked) and
// no enabled obstacle covers it. An obstacle covers a cell when the obstacle grown by the agent
// radius contains the cell centre, or when the bare obstacle overlaps the cell at all: the first
// keeps bodies clear of walls, the second keeps walls thinner than a cell from slipping between
// cell centres. Anything inside a walkable cell is therefore on the area; the full agent-radius
// clearance is only promised at cell centres.
class NavGrid {
 public:
  NavGrid() = default;
  explicit NavGrid(const NavBuildDef& def) { Build(def); }

  // Throws away the old area. Bad floors and obstacles are logged and left out; obstacle
  // indices stay those of def.obstacles either way.
  void Build(const NavBuildDef& def);

  // Opens or closes an obstacle (a door) and updates only the cells around it. Returns false
  // for an index that does not exist.
  bool SetObstacleEnabled(size_t index, bool enabled);
  bool IsObstacleEnabled(size_t index) const;
  size_t ObstacleCount() const { return _obstacles.size(); }

  // Moves on every time walkability changes, so agents know to plan again.
  uint32_t Version() const { return _version; }

  int Width() const { return _width; }
  int Depth() const { return _depth; }
  float CellSize() const { return _cellSize; }
  float AgentRadius() const { return _agentRadius; }
  float SnapDistance() const { return _snapDistance; }
  glm::vec2 Origin() const { return _origin; }  // (x, z) of the corner of cell (0, 0)
  size_t CellCount() const { return _walkable.size(); }
  size_t WalkableCount() const;

  bool InBounds(int x, int z) const { return x >= 0 && z >= 0 && x < _width && z < _depth; }
  int CellIndex(int x, int z) const { return z * _width + x; }
  // May lie outside the grid; check with InBounds.
  glm::ivec2 CellOf(const glm::vec3& p) const;
  glm::vec3 CellCenter(int x, int z) const;
  bool IsWalkableCell(int x, int z) const { return InBounds(x, z) && _walkable[CellIndex(x, z)] != 0; }
  bool IsWalkableIndex(int index) const { return _walkable[static_cast<size_t>(index)] != 0; }
  bool IsWalkable(const glm::vec3& p) const;
  // Height of the floor under the cell, 0 where there is none.
  float FloorHeight(int x, int z) const { return InBounds(x, z) ? _height[CellIndex(x, z)] : 0.0f; }

  // The point itself (at floor height) when it is on the area, else the centre of the nearest
  // walkable cell no farther than maxDistance (measured on the ground plane to that centre).
  // Equal distances go to the cell with the lowest z, then x, so the answer never wobbles.
  std::optional<glm::vec3> SamplePosition(const glm::vec3& p, float maxDistance) const;

  // True when every cell the segment a-b touches is walkable. A segment through a cell corner
  // needs both cells beside the corner, the same rule that stops paths cutting corners.
  bool HasLineOfSight(const glm::vec3& a, const glm::vec3& b) const;

  // Recomputes every cell from scratch and compares with what toggling left behind. For tests
  // and debug checks after many door changes.
  bool Validate() const;

 private:
  struct Obstacle {
    NavObstacle def;
    bool valid = false;
  };
  struct CellRange {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // inclusive
  };

  CellRange ObstacleRange(const NavObstacle& o) const;
  bool Covers(const NavObstacle& o, int x, int z) const;
  void ApplyObstacle(size_t index, int delta);
  void RefreshWalkable(const CellRange& range);

  float _cellSize = 0.5f;
  float _agentRadius = 0.0f;
  float _snapDistance = 1.0f;
  glm::vec2 _origin{0.0f};
  int _width = 0;
  int _depth = 0;
  uint32_t _version = 0;
  std::vector<uint8_t> _onFloor;
  std::vector<float> _height;
  std::vector<uint16_t> _blockers;  // enabled obstacles covering each cell
  std::vector<uint8_t> _walkable;
  std::vector<Obstacle> _obstacles;
};

}  // namespace gloop
