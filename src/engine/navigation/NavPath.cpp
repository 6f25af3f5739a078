/*
 * Names path statuses and measures a path's length on the ground plane by adding up its segments.
 */
#include "engine/navigation/NavPath.h"

#include <glm/geometric.hpp>
#include <glm/glm.hpp>
#include <glm/vec2.hpp>

namespace gloop {

const char* NavPathStatusName(NavPathStatus status) {
  switch (status) {
    case NavPathStatus::Found: return "Found";
    case NavPathStatus::StartUnreachable: return "StartUnreachable";
    case NavPathStatus::EndUnreachable: return "EndUnreachable";
    case NavPathStatus::NoRoute: return "NoRoute";
  }
  return "?";
}

float NavPath::Length() const {
  float total = 0.0f;
  // Starting at 1 gives 0 for an empty or single-point path, with no size() - 1 to wrap.
  for (size_t i = 1; i < points.size(); ++i)
    total += glm::length(glm::vec2(points[i].x - points[i - 1].x, points[i].z - points[i - 1].z));
  return total;
}

}  // namespace gloop
