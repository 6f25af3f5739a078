// Path search on a NavGrid, with the scratch buffers that several agents share frame after frame.
#pragma once

#include "engine/navigation/NavPath.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace gloop {

class NavGrid;

// A* over the cells with eight neighbours; a diagonal step needs both cells beside it, so paths
// never squeeze through the corner where two walls meet. Equal scores go to the node nearer the
// goal, then the lower cell index, so the same request always gives the same path. The cell route
// is then pulled straight: a corner stays only where the grid blocks the line of sight past it.
// Buffers grow to the grid's size once and are reused; a search allocates nothing after that.
class NavQuery {
 public:
  explicit NavQuery(const NavGrid& grid) : _grid(&grid) {}

  // Start and end are snapped onto the area within the grid's snap distance.
  NavPathStatus FindPath(const glm::vec3& start, const glm::vec3& end, NavPath& out);
  NavPathStatus FindPath(const glm::vec3& start, const glm::vec3& end, float snapDistance, NavPath& out);
  // Corners only; empty when there is no path.
  std::vector<glm::vec3> FindPath(const glm::vec3& start, const glm::vec3& end);

  const NavGrid& Grid() const { return *_grid; }
  // Cells the last search expanded; shows how hard a level is for the search.
  size_t LastExpanded() const { return _expanded; }

 private:
  struct Open {
    uint64_t key;  // f then h, as the bit patterns of non-negative floats, which sort like them
    int32_t cell;
  };

  bool Search(int32_t startCell, int32_t goalCell);
  void Smooth(NavPath& out);
  void Prepare();

  // Kept together so a neighbour costs one cache line, not four.
  struct Node {
    float g = 0.0f;
    int32_t parent = -1;
    uint32_t seen = 0;    // search stamp when g and parent were last written
    uint32_t closed = 0;  // search stamp when the cell was expanded
  };

  const NavGrid* _grid;
  std::vector<Node> _nodes;
  std::vector<Open> _open;
  std::vector<int32_t> _route;
  std::vector<glm::vec3> _raw;
  uint32_t _stamp = 0;
  size_t _expanded = 0;
};

}  // namespace gloop
