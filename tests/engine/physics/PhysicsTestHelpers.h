// Small builders shared by the physics tests: walls, balls and a log-quiet world.
#pragma once

#include "engine/Log.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>

#include <glm/glm.hpp>

namespace gloop::physics_test {

constexpr float kStep = 0.02f;

inline ColliderDef BoxDef(const glm::vec3& position, const glm::vec3& halfExtents, bool isStatic = true) {
  ColliderDef def;
  def.shape = ShapeType::Box;
  def.halfExtents = halfExtents;
  def.position = position;
  def.isStatic = isStatic;
  return def;
}

inline ColliderDef SphereDef(float radius) {
  ColliderDef def;
  def.shape = ShapeType::Sphere;
  def.radius = radius;
  return def;
}

inline ColliderDef CapsuleDef(float radius, float height) {
  ColliderDef def;
  def.shape = ShapeType::Capsule;
  def.radius = radius;
  def.height = height;
  return def;
}

// A body carrying one collider of the given shape; returns the body.
inline BodyId MakeBody(PhysicsWorld& world, ColliderDef shape, const glm::vec3& position, const glm::vec3& velocity,
                       bool kinematic = false, ColliderId* collider = nullptr) {
  BodyId body = world.CreateBody({.position = position, .velocity = velocity, .kinematic = kinematic});
  shape.body = body;
  ColliderId id = world.CreateCollider(shape);
  if (collider) *collider = id;
  return body;
}

inline ObjectId Owner(uint32_t n) { return ObjectId{n, 1}; }

// Small fixed-sequence generator so every world and every platform sees the same scene.
struct Lcg {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

}  // namespace gloop::physics_test
