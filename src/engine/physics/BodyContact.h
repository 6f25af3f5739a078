// A body touched a solid collider during a fixed step and was pushed out of it.
#pragma once

#include "engine/Handle.h"

#include <glm/vec3.hpp>

namespace gloop {

struct BodyContact {
  BodyId body{};
  ColliderId collider{};  // the body's own collider
  ColliderId other{};     // the wall, prop or other body's collider it was pushed out of
  ObjectId owner{};
  ObjectId otherOwner{};
  glm::vec3 normal{0.0f};  // unit, from the other collider towards the body
};

}  // namespace gloop
