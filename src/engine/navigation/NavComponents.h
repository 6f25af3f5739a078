// Scene components of navigation: walkable floors, obstacles that can open, and walking agents.
#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/navigation/NavPath.h"

namespace gloop {

class FieldVisitor;
class NavigationSystem;

// A walkable rectangle centred on the object, `size` metres along x and z, at the object's height.
class NavMeshSurface : public Component {
  GLOOP_COMPONENT(NavMeshSurface)
 public:
  glm::vec2 size{10.0f, 10.0f};
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

// Blocks walking while enabled: a box of `size` (x, z used) turned with the object, or a circle.
// Disabling it (a door opening) makes the way.
class NavMeshObstacle : public Component {
  GLOOP_COMPONENT(NavMeshObstacle)
 public:
  bool circle = false;
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavigationSystem;
  int _index = -1;  // obstacle index in the last build
};

// Walks its object over the floors to a destination, around obstacles.
class NavMeshAgent : public Component {
  GLOOP_COMPONENT(NavMeshAgent)
 public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;
  float stoppingDistance = 0.0f;
  bool isStopped = false;
  // Also turn the object to face where it walks.
  bool updateRotation = true;

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // True when a path was found (or will be looked for once the area is built).
  bool SetDestination(const glm::vec3& point);
  void ResetPath();
  void Warp(const glm::vec3& point);
  bool HasArrived() const;
  bool HasPath() const;
  float RemainingDistance() const;
  glm::vec3 Velocity() const;
  NavPathStatus PathStatus() const;

 private:
  friend class NavigationSystem;
  NavigationSystem& System() const;
  AgentId _agent;
  std::optional<glm::vec3> _pendingDestination;
  glm::vec3 _lastWritten{0.0f};
  bool _written = false;
};

}  // namespace gloop
