/*
 * Turns floors and obstacles into a grid of walkable cells, then answers point and sight queries
 * on it. Build sizes the grid, marks the cells on a floor and counts, for each cell, the enabled
 * obstacles that cover it; a cell is walkable when it is on a floor and its count is 0. Toggling
 * an obstacle adds or takes 1 on the cells it covers and refreshes the range around them, so
 * overlapping obstacles do not open each other's cells. The queries read the finished flags, so
 * counts must change before RefreshWalkable runs, and the version moves on last.
 */
#include "engine/navigation/NavGrid.h"

#include "engine/Log.h"

#include <glm/geometric.hpp>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace gloop {

namespace {

// A level larger than this is a data mistake (4096 x 4096 cells of 0.5 m is 2 km a side).
constexpr int64_t kMaxCells = int64_t(1) << 24;
// More obstacles than the per-cell counter can hold could wrap it and open a wall.
constexpr size_t kMaxObstacles = std::numeric_limits<uint16_t>::max();
// Overlaps thinner than this fraction of a cell are touches: a wall built on cell lines must not
// spill into the neighbouring row.
constexpr float kTouch = 1e-4f;

bool Finite(float v) { return std::isfinite(v); }
bool Finite(glm::vec2 v) { return Finite(v.x) && Finite(v.y); }
bool Finite(glm::vec3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

bool ValidFloor(const NavFloor& f) {
  return Finite(f.min) && Finite(f.max) && Finite(f.y) && f.max.x > f.min.x && f.max.y > f.min.y;
}

bool ValidObstacle(const NavObstacle& o) {
  if (!Finite(o.center)) return false;
  if (o.shape == NavShape::Circle) return Finite(o.radius) && o.radius >= 0.0f;
  return Finite(o.halfExtents) && Finite(o.yaw) && o.halfExtents.x >= 0.0f && o.halfExtents.y >= 0.0f;
}

// The box's own x and z axes on the ground plane, as (x, z) pairs.
void BoxAxes(float yaw, glm::vec2& ax, glm::vec2& az) {
  // A quarter turn (c = 0, s = 1) gives ax = (0, -1) and az = (1, 0): the box's x side then runs
  // along world -z.
  float c = std::cos(yaw), s = std::sin(yaw);
  ax = {c, -s};
  az = {s, c};
}

// Borders count as inside, so floors that only touch leave no gap between them. With floors at 0
// and 0.2 under the same point the height is 0.2, whatever their order; `height` is left alone
// when nothing is found.
bool InsideAnyFloor(const std::vector<NavFloor>& floors, const std::vector<uint8_t>& valid, glm::vec2 p,
                    float* height) {
  bool found = false;
  for (size_t i = 0; i < floors.size(); ++i) {
    const NavFloor& f = floors[i];
    if (!valid[i] || p.x < f.min.x || p.x > f.max.x || p.y < f.min.y || p.y > f.max.y) continue;
    if (!found || f.y > *height) *height = f.y;
    found = true;
  }
  return found;
}

}  // namespace

void NavGrid::Build(const NavBuildDef& def) {
  _cellSize = def.cellSize;
  if (!Finite(_cellSize) || _cellSize < 0.01f) {
    Log::Warning("NavGrid: cellSize " + std::to_string(def.cellSize) + " is not usable, using 0.5");
    _cellSize = 0.5f;
  }
  _agentRadius = def.agentRadius;
  if (!Finite(_agentRadius) || _agentRadius < 0.0f) {
    Log::Warning("NavGrid: agentRadius " + std::to_string(def.agentRadius) + " is not usable, using 0");
    _agentRadius = 0.0f;
  }
  _snapDistance = def.snapDistance;
  if (!Finite(_snapDistance) || _snapDistance < 0.0f) {
    Log::Warning("NavGrid: snapDistance " + std::to_string(def.snapDistance) + " is not usable, using 0");
    _snapDistance = 0.0f;
  }

  std::vector<uint8_t> floorValid(def.floors.size(), 0);
  // Starts inside out, so the first valid floor replaces both corners, and lo.x > hi.x afterwards
  // means no floor was usable.
  glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  for (size_t i = 0; i < def.floors.size(); ++i) {
    const NavFloor& f = def.floors[i];
    if (!ValidFloor(f)) {
      Log::Warning("NavGrid: floor " + std::to_string(i) + " is empty or not finite, left out");
      continue;
    }
    floorValid[i] = 1;
    lo = glm::min(lo, f.min);
    hi = glm::max(hi, f.max);
  }

  _width = _depth = 0;
  _origin = glm::vec2(0.0f);
  if (lo.x <= hi.x) {
    int64_t w = static_cast<int64_t>(std::ceil((hi.x - lo.x) / _cellSize));
    int64_t d = static_cast<int64_t>(std::ceil((hi.y - lo.y) / _cellSize));
    if (w * d > kMaxCells) {
      Log::Error("NavGrid: floors span " + std::to_string(w) + " x " + std::to_string(d) +
                 " cells, more than a level may have; nothing is walkable");
    } else {
      _width = static_cast<int>(std::max<int64_t>(w, 1));
      _depth = static_cast<int>(std::max<int64_t>(d, 1));
      _origin = lo;
    }
  }

  size_t cells = static_cast<size_t>(_width) * static_cast<size_t>(_depth);
  _onFloor.assign(cells, 0);
  _height.assign(cells, 0.0f);
  _blockers.assign(cells, 0);
  _walkable.assign(cells, 0);

  // Eight probes on the agent's outline stand in for the whole disc; exact for straight floor
  // edges, a little generous at inside corners of L-shaped floor unions.
  const float r = def.erodeFloorEdges ? _agentRadius : 0.0f;
  // The cosine of 45 degrees puts the diagonal probes on the same circle: a radius of 0.35 places
  // them about 0.25 out on each axis.
  const float d = r * 0.70710678f;
  const glm::vec2 probes[8] = {{r, 0}, {-r, 0}, {0, r}, {0, -r}, {d, d}, {d, -d}, {-d, d}, {-d, -d}};
  for (int z = 0; z < _depth; ++z)
    for (int x = 0; x < _width; ++x) {
      glm::vec2 c = _origin + (glm::vec2(x, z) + 0.5f) * _cellSize;
      float h = 0.0f, ignored = 0.0f;
      if (!InsideAnyFloor(def.floors, floorValid, c, &h)) continue;
      bool on = true;
      if (r > 0.0f)
        for (const glm::vec2& p : probes)
          if (!InsideAnyFloor(def.floors, floorValid, c + p, &ignored)) {
            on = false;
            break;
          }
      size_t i = static_cast<size_t>(CellIndex(x, z));
      _height[i] = h;
      _onFloor[i] = on ? 1 : 0;
    }

  _obstacles.clear();
  _obstacles.reserve(def.obstacles.size());
  for (size_t i = 0; i < def.obstacles.size(); ++i) {
    Obstacle o{def.obstacles[i], ValidObstacle(def.obstacles[i])};
    if (!o.valid) Log::Warning("NavGrid: obstacle " + std::to_string(i) + " has bad numbers, left out");
    // Tests the index, so at most 65535 obstacles are counted and even a cell under all of them
    // fits the 16-bit counter.
    if (o.valid && i >= kMaxObstacles) {
      Log::Warning("NavGrid: obstacle " + std::to_string(i) + " is past the limit of " +
                   std::to_string(kMaxObstacles) + ", left out");
      o.valid = false;
    }
    _obstacles.push_back(o);
  }
  for (size_t i = 0; i < _obstacles.size(); ++i)
    if (_obstacles[i].def.enabled) ApplyObstacle(i, +1);
  RefreshWalkable({0, 0, _width - 1, _depth - 1});
  // Continues from the old value instead of restarting, so a rebuild shows up as a new version
  // too.
  ++_version;
}

bool NavGrid::SetObstacleEnabled(size_t index, bool enabled) {
  if (index >= _obstacles.size()) return false;
  Obstacle& o = _obstacles[index];
  // A repeat must stop here: adding 1 twice for one closed door would leave its cells blocked
  // after it opens.
  if (o.def.enabled == enabled) return true;
  o.def.enabled = enabled;
  if (!o.valid) return true;  // left out at build: it never covered a cell
  ApplyObstacle(index, enabled ? +1 : -1);
  // Where a crate also covers a door's cell, opening the door takes the count from 2 to 1 and the
  // cell stays blocked.
  RefreshWalkable(ObstacleRange(o.def));
  ++_version;
  return true;
}

bool NavGrid::IsObstacleEnabled(size_t index) const {
  return index < _obstacles.size() && _obstacles[index].def.enabled;
}

size_t NavGrid::WalkableCount() const {
  return static_cast<size_t>(std::count(_walkable.begin(), _walkable.end(), uint8_t(1)));
}

glm::ivec2 NavGrid::CellOf(const glm::vec3& p) const {
  // Floor rather than truncation: a point 0.2 m before the origin with 0.5 m cells gives -0.4 and
  // so cell -1, where truncation would put it in cell 0, on the grid.
  float fx = std::floor((p.x - _origin.x) / _cellSize);
  float fz = std::floor((p.z - _origin.y) / _cellSize);
  // Clamp before converting: a far-away or huge coordinate must not overflow the int, and a
  // broken one lands off the grid.
  constexpr float kFar = 1e9f;
  if (std::isnan(fx) || std::isnan(fz)) return {-1, -1};
  return {static_cast<int>(std::clamp(fx, -kFar, kFar)), static_cast<int>(std::clamp(fz, -kFar, kFar))};
}

glm::vec3 NavGrid::CellCenter(int x, int z) const {
  glm::vec2 c = _origin + (glm::vec2(x, z) + 0.5f) * _cellSize;
  return {c.x, FloorHeight(x, z), c.y};
}

bool NavGrid::IsWalkable(const glm::vec3& p) const {
  if (!Finite(p)) return false;
  glm::ivec2 c = CellOf(p);
  return IsWalkableCell(c.x, c.y);
}

std::optional<glm::vec3> NavGrid::SamplePosition(const glm::vec3& p, float maxDistance) const {
  if (!Finite(p) || !(maxDistance >= 0.0f) || _walkable.empty()) return std::nullopt;
  glm::ivec2 c = CellOf(p);
  if (IsWalkableCell(c.x, c.y)) return glm::vec3(p.x, FloorHeight(c.x, c.y), p.z);

  // Cells whose centre can be within maxDistance; clamped to the grid so a huge distance costs
  // at most one pass over it.
  float reach = std::min(maxDistance / _cellSize + 1.0f, float(std::max(_width, _depth)));
  // 1 m over 0.5 m cells gives a reach of 3: two cells for the distance and one for the point's
  // place inside its own cell.
  int span = static_cast<int>(std::ceil(reach));
  int x0 = std::max(c.x - span, 0), x1 = std::min(c.x + span, _width - 1);
  int z0 = std::max(c.y - span, 0), z1 = std::min(c.y + span, _depth - 1);
  float best = maxDistance * maxDistance;
  int bestX = -1, bestZ = -1;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      if (!_walkable[CellIndex(x, z)]) continue;
      glm::vec2 center = _origin + (glm::vec2(x, z) + 0.5f) * _cellSize;
      glm::vec2 d = center - glm::vec2(p.x, p.z);
      float d2 = glm::dot(d, d);
      // The second test lets in a centre exactly at maxDistance; after that only a strictly nearer
      // centre wins, so ties stay with the first cell in scan order.
      if (d2 < best || (d2 == best && bestX < 0)) {
        best = d2;
        bestX = x;
        bestZ = z;
      }
    }
  if (bestX < 0) return std::nullopt;
  return CellCenter(bestX, bestZ);
}

bool NavGrid::HasLineOfSight(const glm::vec3& a, const glm::vec3& b) const {
  if (!Finite(a) || !Finite(b)) return false;
  // Work in cell units so cell borders sit on whole numbers.
  float ux = (a.x - _origin.x) / _cellSize, uz = (a.z - _origin.y) / _cellSize;
  float vx = (b.x - _origin.x) / _cellSize, vz = (b.z - _origin.y) / _cellSize;
  glm::ivec2 cell = CellOf(a), end = CellOf(b);
  if (!IsWalkableCell(cell.x, cell.y) || !IsWalkableCell(end.x, end.y)) return false;

  float dx = vx - ux, dz = vz - uz;
  int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
  int stepZ = dz > 0 ? 1 : (dz < 0 ? -1 : 0);
  constexpr float kNever = std::numeric_limits<float>::infinity();
  // `next` is the fraction of the segment, 0 at a and 1 at b, at which it crosses the next cell
  // border on that axis; `delta` is the fraction between two borders. Going from x 0.5 to 3.5 in
  // cell units, deltaX is 1/3 and nextX starts at 1/6. An axis without movement gets infinity, so
  // the walk does not step along it.
  float deltaX = stepX ? 1.0f / std::abs(dx) : kNever;
  float deltaZ = stepZ ? 1.0f / std::abs(dz) : kNever;
  float nextX = stepX ? (stepX > 0 ? float(cell.x + 1) - ux : ux - float(cell.x)) * deltaX : kNever;
  float nextZ = stepZ ? (stepZ > 0 ? float(cell.y + 1) - uz : uz - float(cell.y)) * deltaZ : kNever;

  // Every step moves one cell closer to the end; the bound only guards against rounding.
  int budget = std::abs(end.x - cell.x) + std::abs(end.y - cell.y) + 2;
  constexpr float kCorner = 1e-5f;
  while (cell != end && budget-- > 0) {
    if (std::min(nextX, nextZ) > 1.0f + kCorner) break;  // rounding put the end a hair away
    if (std::abs(nextX - nextZ) <= kCorner) {
      // From (0.5, 0.5) to (2.5, 2.5) both fractions start at 0.25: the segment runs through the
      // corner itself. Both axes step at once, so the two cells beside the corner are tested here
      // and the landing cell below.
      if (!IsWalkableCell(cell.x + stepX, cell.y) || !IsWalkableCell(cell.x, cell.y + stepZ)) return false;
      cell += glm::ivec2(stepX, stepZ);
      nextX += deltaX;
      nextZ += deltaZ;
    } else if (nextX < nextZ) {
      cell.x += stepX;
      nextX += deltaX;
    } else {
      cell.y += stepZ;
      nextZ += deltaZ;
    }
    if (!IsWalkableCell(cell.x, cell.y)) return false;
  }
  return true;
}

// Recounts the obstacles into a fresh array and compares both counts and flags; the floor marks
// are taken as they are.
bool NavGrid::Validate() const {
  std::vector<uint16_t> blockers(_blockers.size(), 0);
  for (const Obstacle& o : _obstacles) {
    if (!o.valid || !o.def.enabled) continue;
    CellRange r = ObstacleRange(o.def);
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x)
        if (Covers(o.def, x, z)) ++blockers[static_cast<size_t>(CellIndex(x, z))];
  }
  if (blockers != _blockers) return false;
  for (size_t i = 0; i < _walkable.size(); ++i)
    if (_walkable[i] != ((_onFloor[i] && blockers[i] == 0) ? 1 : 0)) return false;
  return true;
}

NavGrid::CellRange NavGrid::ObstacleRange(const NavObstacle& o) const {
  float ex, ez;
  if (o.shape == NavShape::Circle) {
    ex = ez = o.radius;
  } else {
    // A box of half size 2 x 0.5 turned by a quarter reaches 0.5 along x and 2 along z.
    float c = std::abs(std::cos(o.yaw)), s = std::abs(std::sin(o.yaw));
    ex = o.halfExtents.x * c + o.halfExtents.y * s;
    ez = o.halfExtents.x * s + o.halfExtents.y * c;
  }
  // One cell of margin on top of the growth: Covers decides, this only bounds the search.
  float grow = _agentRadius + _cellSize;
  glm::vec3 lo{o.center.x - ex - grow, 0.0f, o.center.z - ez - grow};
  glm::vec3 hi{o.center.x + ex + grow, 0.0f, o.center.z + ez + grow};
  glm::ivec2 a = glm::max(CellOf(lo), glm::ivec2(0));
  glm::ivec2 b = glm::min(CellOf(hi), glm::ivec2(_width - 1, _depth - 1));
  // An obstacle wholly off the grid gives x0 > x1 or z0 > z1, so the callers' loops skip it.
  return {a.x, a.y, b.x, b.y};
}

bool NavGrid::Covers(const NavObstacle& o, int x, int z) const {
  const float half = 0.5f * _cellSize;
  const float touch = kTouch * _cellSize;
  glm::vec2 cell = _origin + (glm::vec2(x, z) + 0.5f) * _cellSize;
  glm::vec2 d = cell - glm::vec2(o.center.x, o.center.z);

  if (o.shape == NavShape::Circle) {
    float grown = o.radius + _agentRadius;
    if (glm::dot(d, d) <= grown * grown) return true;
    // Bare circle against the cell square: distance from the circle centre to the square.
    glm::vec2 q = glm::max(glm::abs(d) - glm::vec2(half), glm::vec2(0.0f));
    float reach = o.radius - touch;
    return reach > 0.0f && glm::dot(q, q) < reach * reach;
  }

  glm::vec2 ax, az;
  BoxAxes(o.yaw, ax, az);
  glm::vec2 local{glm::dot(d, ax), glm::dot(d, az)};
  // How far the cell centre lies outside the box along each of its axes, 0 within; testing the
  // length of this pair rounds the corners of the grown box.
  glm::vec2 outside = glm::max(glm::abs(local) - o.halfExtents, glm::vec2(0.0f));
  if (glm::dot(outside, outside) <= _agentRadius * _agentRadius) return true;

  // Bare box against the cell square: separated on one of the four edge directions or touching.
  const glm::vec2 axes[4] = {{1, 0}, {0, 1}, ax, az};
  for (const glm::vec2& n : axes) {
    // Half the cell's shadow on the axis: 0.25 along x for a 0.5 m cell, about 0.354 at 45
    // degrees.
    float cellR = half * (std::abs(n.x) + std::abs(n.y));
    float boxR = o.halfExtents.x * std::abs(glm::dot(ax, n)) + o.halfExtents.y * std::abs(glm::dot(az, n));
    // With agent radius 0 and 0.5 m cells, an unturned box of half size 0.5 whose centre is 0.75
    // along x from the cell centre only touches it: 0.75 is no less than 0.25 + 0.5 minus the
    // tolerance, so the cell stays open.
    if (std::abs(glm::dot(d, n)) >= cellR + boxR - touch) return false;
  }
  return true;
}

void NavGrid::ApplyObstacle(size_t index, int delta) {
  const Obstacle& o = _obstacles[index];
  if (!o.valid) return;
  CellRange r = ObstacleRange(o.def);
  for (int z = r.z0; z <= r.z1; ++z)
    for (int x = r.x0; x <= r.x1; ++x)
      if (Covers(o.def, x, z)) {
        uint16_t& count = _blockers[static_cast<size_t>(CellIndex(x, z))];
        // Adding and removing use the same range and cover test, so each -1 meets its own earlier
        // +1 and the count does not drop below 0. The obstacle's shape and place must not change
        // in between.
        count = static_cast<uint16_t>(count + delta);
      }
}

void NavGrid::RefreshWalkable(const CellRange& r) {
  for (int z = r.z0; z <= r.z1; ++z)
    for (int x = r.x0; x <= r.x1; ++x) {
      size_t i = static_cast<size_t>(CellIndex(x, z));
      _walkable[i] = (_onFloor[i] && _blockers[i] == 0) ? 1 : 0;
    }
}

}  // namespace gloop
