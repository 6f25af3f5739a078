#include "engine/navigation/NavQuery.h"

#include "engine/navigation/NavGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <glm/glm.hpp>

namespace gloop {

namespace {

constexpr float kDiagonal = 1.41421356f;

// Octile distance in cells: the exact cost of the best eight-way route on an open grid, so it
// never overestimates and A* stays optimal.
float Octile(int dx, int dz) {
  int a = std::abs(dx), b = std::abs(dz);
  int lo = std::min(a, b), hi = std::max(a, b);
  return float(hi - lo) + kDiagonal * float(lo);
}

uint64_t Key(float f, float h) {
  return (uint64_t(std::bit_cast<uint32_t>(f)) << 32) | std::bit_cast<uint32_t>(h);
}

struct Step {
  int dx, dz;
  float cost;
};
// Fixed order keeps the search deterministic when costs tie.
constexpr Step kSteps[8] = {{1, 0, 1.0f},  {-1, 0, 1.0f},  {0, 1, 1.0f},        {0, -1, 1.0f},
                            {1, 1, kDiagonal}, {-1, 1, kDiagonal}, {1, -1, kDiagonal}, {-1, -1, kDiagonal}};

}  // namespace

NavPathStatus NavQuery::FindPath(const glm::vec3& start, const glm::vec3& end, NavPath& out) {
  return FindPath(start, end, _grid->SnapDistance(), out);
}

std::vector<glm::vec3> NavQuery::FindPath(const glm::vec3& start, const glm::vec3& end) {
  NavPath path;
  FindPath(start, end, path);
  return std::move(path.points);
}

NavPathStatus NavQuery::FindPath(const glm::vec3& start, const glm::vec3& end, float snapDistance, NavPath& out) {
  out.Clear();
  _expanded = 0;
  std::optional<glm::vec3> from = _grid->SamplePosition(start, snapDistance);
  if (!from) return out.status = NavPathStatus::StartUnreachable;
  std::optional<glm::vec3> to = _grid->SamplePosition(end, snapDistance);
  if (!to) return out.status = NavPathStatus::EndUnreachable;

  glm::ivec2 a = _grid->CellOf(*from), b = _grid->CellOf(*to);
  int32_t startCell = _grid->CellIndex(a.x, a.y), goalCell = _grid->CellIndex(b.x, b.y);
  if (!Search(startCell, goalCell)) return out.status = NavPathStatus::NoRoute;

  _route.clear();
  for (int32_t c = goalCell; c >= 0; c = _nodes[static_cast<size_t>(c)].parent) _route.push_back(c);
  std::reverse(_route.begin(), _route.end());

  // Only cells where the route turns go to the straightening: between two turns the route is a
  // straight run of centre-to-centre steps the search allowed, so it needs no sight test, and
  // long corridors would otherwise cost a test per cell. The cells next to the ends stay, as the
  // start and end need not sit on a centre and so are not on the run.
  _raw.clear();
  _raw.push_back(*from);
  const int w = _grid->Width();
  for (size_t i = 1; i + 1 < _route.size(); ++i) {
    bool turns = _route[i] - _route[i - 1] != _route[i + 1] - _route[i];
    if (turns || i == 1 || i + 2 == _route.size()) _raw.push_back(_grid->CellCenter(_route[i] % w, _route[i] / w));
  }
  _raw.push_back(*to);

  out.status = NavPathStatus::Found;
  Smooth(out);
  return out.status;
}

void NavQuery::Prepare() {
  size_t cells = _grid->CellCount();
  if (_nodes.size() != cells) {
    _nodes.assign(cells, Node{});
    _stamp = 0;
  }
  if (++_stamp == 0) {
    // Stamps wrapped after four billion searches: old marks would look current.
    std::fill(_nodes.begin(), _nodes.end(), Node{});
    _stamp = 1;
  }
  _open.clear();
}

bool NavQuery::Search(int32_t startCell, int32_t goalCell) {
  Prepare();
  const NavGrid& grid = *_grid;
  const int w = grid.Width();
  const int gx = goalCell % w, gz = goalCell / w;
  auto worse = [](const Open& x, const Open& y) { return x.key != y.key ? x.key > y.key : x.cell > y.cell; };

  Node& first = _nodes[static_cast<size_t>(startCell)];
  first.g = 0.0f;
  first.parent = -1;
  first.seen = _stamp;
  float h0 = Octile(gx - startCell % w, gz - startCell / w);
  _open.push_back({Key(h0, h0), startCell});

  while (!_open.empty()) {
    std::pop_heap(_open.begin(), _open.end(), worse);
    int32_t cell = _open.back().cell;
    _open.pop_back();
    Node& node = _nodes[static_cast<size_t>(cell)];
    if (node.closed == _stamp) continue;  // an older, costlier entry for a cell already done
    node.closed = _stamp;
    ++_expanded;
    if (cell == goalCell) return true;

    const int x = cell % w, z = cell / w;
    const float g = node.g;
    for (const Step& st : kSteps) {
      int nx = x + st.dx, nz = z + st.dz;
      if (!grid.IsWalkableCell(nx, nz)) continue;
      if (st.dx != 0 && st.dz != 0 && (!grid.IsWalkableCell(x + st.dx, z) || !grid.IsWalkableCell(x, z + st.dz)))
        continue;
      int32_t n = grid.CellIndex(nx, nz);
      Node& next = _nodes[static_cast<size_t>(n)];
      if (next.closed == _stamp) continue;
      float ng = g + st.cost;
      if (next.seen == _stamp && ng >= next.g) continue;
      next.seen = _stamp;
      next.g = ng;
      next.parent = cell;
      float h = Octile(gx - nx, gz - nz);
      _open.push_back({Key(ng + h, h), n});
      std::push_heap(_open.begin(), _open.end(), worse);
    }
  }
  return false;
}

void NavQuery::Smooth(NavPath& out) {
  const size_t n = _raw.size();
  out.points.push_back(_raw[0]);
  // Consecutive raw points always see each other (neighbouring cells, or the two ends of a
  // straight run), so the anchor only has to test how far ahead it can reach.
  size_t anchor = 0;
  for (size_t j = 2; j < n; ++j)
    if (!_grid->HasLineOfSight(_raw[anchor], _raw[j])) {
      out.points.push_back(_raw[j - 1]);
      anchor = j - 1;
    }
  out.points.push_back(_raw[n - 1]);

  float grid = 0.0f;
  for (size_t i = 1; i < n; ++i) {
    glm::vec3 d = _raw[i] - _raw[i - 1];
    grid += std::sqrt(d.x * d.x + d.z * d.z);
  }
  out.gridLength = grid;
}

}  // namespace gloop
