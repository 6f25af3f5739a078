// What a collider is when it is created: shape and sizes, trigger or solid, layer, who owns it.
#pragma once

#include "engine/Handle.h"

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gloop {

enum class ShapeType : uint8_t { Sphere, Box, Capsule };
enum class CapsuleAxis : uint8_t { X, Y, Z };

// Sizes are in metres in the collider's local space; the pose scale multiplies them. A sphere takes
// the largest scale axis, a capsule the largest of the two axes across it for its radius and its own
// axis for its height, so a non-uniformly scaled round shape stays round.
struct ColliderDef {
  ShapeType shape = ShapeType::Sphere;
  glm::vec3 offset{0.0f};       // shape centre relative to the pose, before rotation and scale
  float radius = 0.5f;          // sphere and capsule
  glm::vec3 halfExtents{0.5f};  // box
  float height = 2.0f;          // capsule, end to end including both caps
  CapsuleAxis axis = CapsuleAxis::Y;

  bool isTrigger = false;
  uint32_t layer = 0;  // 0..31, filtered by the world's layer matrix and query masks
  bool enabled = true;
  // Static colliders never test against each other, so walls and floors cost nothing until
  // something moves near them. A collider that is not static and has no body is moved by SetPose.
  bool isStatic = false;

  ObjectId owner{};
  void* user = nullptr;  // for the scene layer; physics never reads it

  // Attached colliders follow the body; their SetPose pose is then relative to the body.
  BodyId body{};

  // Initial pose, so a collider does not first appear at the origin and sweep to its place.
  glm::vec3 position{0.0f};
  glm::quat rotation = glm::identity<glm::quat>();
  glm::vec3 scale{1.0f};
};

}  // namespace gloop
