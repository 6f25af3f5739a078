// Straight-line steps the AI states and patrols share.
#pragma once

#include <cmath>

#include <glm/glm.hpp>

namespace gloop {

// At most `maxDistance` from `current` toward `target`, landing exactly on it when it is that close.
inline glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
  glm::vec3 delta = target - current;
  float distanceSquared = glm::dot(delta, delta);
  if (distanceSquared == 0.0f || (maxDistance >= 0.0f && distanceSquared <= maxDistance * maxDistance)) return target;
  return current + delta / std::sqrt(distanceSquared) * maxDistance;
}

}  // namespace gloop
