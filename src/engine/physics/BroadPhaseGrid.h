// Uniform grid that finds the colliders near a box or along a ray without looking at all of them.
#pragma once

#include "engine/Handle.h"
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

namespace gloop {

// Each collider is listed in every cell its bounds touch. A collider spanning more than
// kOversizedCells cells (a whole-level floor) sits in one list that every query checks instead,
// so it cannot flood the grid.
class BroadPhaseGrid {
 public:
  static constexpr int kOversizedCells = 1024;

  explicit BroadPhaseGrid(float cellSize = 4.0f);

  void Insert(ColliderId id, const shapes::Aabb& box);
  // Cheap when the collider stays within the same cells, which is nearly every step.
  void Update(ColliderId id, const shapes::Aabb& box);
  void Remove(ColliderId id);
  bool Contains(ColliderId id) const;

  // Fills `out` with the colliders whose bounds overlap `box`, each once; sorted unless the caller
  // orders what it makes of them itself (the trigger pass sorts its pairs).
  void Query(const shapes::Aabb& box, std::vector<ColliderId>& out, bool sorted = true) const;

  // Calls visit(ids, tExit) for each occupied cell the ray crosses, nearest first, where tExit is
  // where the ray leaves that cell; stops when visit returns false. A collider in several cells is
  // seen several times. Oversized colliders are not visited: check Oversized() first.
  template <class Visit>
  void TraverseRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, Visit&& visit) const;
  const std::vector<ColliderId>& Oversized() const { return _oversized; }

  float CellSize() const { return _cellSize; }
  // True when `id` is listed exactly where `box` says it should be.
  bool Validate(ColliderId id, const shapes::Aabb& box) const;

 private:
  struct CellRange {
    glm::ivec3 min{0};
    glm::ivec3 max{-1};
  };
  struct Proxy {
    ColliderId id{};
    shapes::Aabb box{};
    CellRange range{};
    bool oversized = false;
    mutable uint32_t seen = 0;  // the last query that listed it, so a collider in many cells is listed once
  };

  CellRange RangeOf(const shapes::Aabb& box) const;
  static bool IsOversized(const CellRange& r);
  static uint64_t Key(const glm::ivec3& cell);
  const std::vector<ColliderId>* Cell(const glm::ivec3& cell) const;
  void Link(const Proxy& proxy);
  void Unlink(const Proxy& proxy);
  const Proxy* Find(ColliderId id) const;

  // Open-addressed table from cell key to its list. Every step looks cells up hundreds of times, so
  // this is the hot path; cells are never forgotten, an emptied one just keeps an empty list.
  struct CellSlot {
    uint64_t key = kNoCell;
    uint32_t list = 0;
  };
  static constexpr uint64_t kNoCell = ~uint64_t(0);  // keys use 63 bits, so this never collides
  size_t SlotOf(uint64_t key) const;
  std::vector<ColliderId>& CellForWriting(const glm::ivec3& cell);

  float _cellSize;
  std::vector<Proxy> _proxies;   // by ColliderId::index; a null id marks a free slot
  std::vector<CellSlot> _table;  // size is a power of two, at most half full
  int _tableBits = 0;
  std::vector<std::vector<ColliderId>> _lists;
  std::vector<ColliderId> _oversized;
  mutable uint32_t _query = 0;
  // Occupied cells only ever grow this box; it bounds how far a ray has to walk.
  glm::ivec3 _boundsMin{0};
  glm::ivec3 _boundsMax{-1};
};

template <class Visit>
void BroadPhaseGrid::TraverseRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                 Visit&& visit) const {
  if (_boundsMax.x < _boundsMin.x) return;
  // Clip the ray to the occupied region so an endless ray walks a bounded number of cells.
  glm::vec3 lo = glm::vec3(_boundsMin) * _cellSize, hi = glm::vec3(_boundsMax + 1) * _cellSize;
  float t0 = 0.0f, t1 = maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(direction[i]) < 1e-12f) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return;
      continue;
    }
    float a = (lo[i] - origin[i]) / direction[i], b = (hi[i] - origin[i]) / direction[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return;
  }
  glm::vec3 start = origin + direction * t0;
  glm::ivec3 cell = glm::clamp(glm::ivec3(glm::floor(start / _cellSize)), _boundsMin, _boundsMax);
  glm::ivec3 step{0};
  glm::vec3 tMax{std::numeric_limits<float>::max()}, tDelta{std::numeric_limits<float>::max()};
  for (int i = 0; i < 3; ++i) {
    if (direction[i] > 0.0f) {
      step[i] = 1;
      tMax[i] = (static_cast<float>(cell[i] + 1) * _cellSize - origin[i]) / direction[i];
      tDelta[i] = _cellSize / direction[i];
    } else if (direction[i] < 0.0f) {
      step[i] = -1;
      tMax[i] = (static_cast<float>(cell[i]) * _cellSize - origin[i]) / direction[i];
      tDelta[i] = -_cellSize / direction[i];
    }
  }
  for (;;) {
    int axis = tMax.x <= tMax.y ? (tMax.x <= tMax.z ? 0 : 2) : (tMax.y <= tMax.z ? 1 : 2);
    float tExit = std::min(tMax[axis], t1);
    if (const std::vector<ColliderId>* ids = Cell(cell))
      if (!visit(*ids, tExit)) return;
    if (tMax[axis] > t1) return;
    cell[axis] += step[axis];
    if (cell[axis] < _boundsMin[axis] || cell[axis] > _boundsMax[axis]) return;
    tMax[axis] += tDelta[axis];
  }
}

}  // namespace gloop
