// A route across the walkable area: straight segments from start to end, and why one may be missing.
#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace gloop {

enum class NavPathStatus {
  Found,
  StartUnreachable,  // start is off the area and no walkable cell is within the snap distance
  EndUnreachable,    // same for the end
  NoRoute,           // both are on the area but walls (or a closed door) part them
};

const char* NavPathStatusName(NavPathStatus status);

struct NavPath {
  NavPathStatus status = NavPathStatus::NoRoute;
  // Corners, first the (snapped) start, last the (snapped) end; y is the floor height there.
  // Empty unless status is Found.
  std::vector<glm::vec3> points;
  // Metres the cell-by-cell route took before it was pulled straight.
  float gridLength = 0.0f;

  bool Found() const { return status == NavPathStatus::Found; }
  // Metres along the ground plane; floor steps do not count.
  float Length() const;
  // Keeps the buffer so the next search reuses it.
  void Clear() {
    status = NavPathStatus::NoRoute;
    points.clear();
    gridLength = 0.0f;
  }
};

}  // namespace gloop
