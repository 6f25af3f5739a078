// The first collider a ray cast met, and where.
#pragma once

#include "engine/Handle.h"

#include <glm/vec3.hpp>

namespace gloop {

struct RaycastHit {
  ColliderId collider{};
  ObjectId owner{};
  float distance = 0.0f;  // metres along the normalised direction
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit surface normal facing the ray
};

}  // namespace gloop
