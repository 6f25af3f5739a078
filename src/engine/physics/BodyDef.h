// What a rigid body is when it is created: pose, velocity and whether contacts may push it.
#pragma once

#include "engine/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gloop {

// A body has no shape of its own: colliders created with ColliderDef::body give it one.
struct BodyDef {
  glm::vec3 position{0.0f};
  glm::quat rotation = glm::identity<glm::quat>();
  glm::vec3 velocity{0.0f};  // metres per second
  // Kinematic bodies move by their velocity (or by SetBodyPosition) and are never pushed: moving
  // platforms, doors, a carried prop. Others are pushed out of walls.
  bool kinematic = false;
  ObjectId owner{};
};

}  // namespace gloop
