// One walker on the navigation grid (an ally, the camera guide): follows its path, speeding up and
// braking to stop short of its destination.
#pragma once

#include "engine/navigation/NavPath.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>

namespace gloop {

class NavWorld;

struct NavAgentDef {
  glm::vec3 position{0.0f};      // snapped onto the area when the agent is made
  float speed = 3.5f;            // top speed, m/s
  float acceleration = 8.0f;     // m/s², used to speed up and to brake; 0 changes speed at once
  float angularSpeed = 720.0f;   // how fast Facing turns to the walking direction, degrees/s; 0 at once
  float stoppingDistance = 0.0f; // metres short of the destination where the agent halts
  bool enabled = true;
};

// The agent moves along its path's segments and nowhere else, so it stays inside walkable cells.
// It turns at corners without rounding them; Facing gives a smooth heading for the model.
class NavAgent {
 public:
  NavAgent() = default;
  NavAgent(NavWorld& world, const NavAgentDef& def);

  // Read at every update, so they may change while the agent walks. Negative or non-finite
  // values count as 0.
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 720.0f;
  float stoppingDistance = 0.0f;
  // A disabled agent keeps its place, path and speed untouched until enabled again.
  bool enabled = true;
  // A stopped agent brakes along its path and waits there; it keeps the destination.
  bool isStopped = false;

  // Plans from where the agent stands. The destination is kept even when no route exists yet,
  // and the agent plans again whenever the grid changes (a door opens), so it sets off then.
  NavPathStatus SetDestination(const glm::vec3& point);
  void ResetPath();
  // Puts the agent at the point (snapped onto the area) at rest. False, and nothing changes,
  // when no walkable cell is near.
  bool Warp(const glm::vec3& point);

  bool HasDestination() const { return _hasDestination; }
  // Has a destination, walked its path, and is within the stopping distance of its end.
  bool HasArrived() const;
  // Metres left along the path: 0 without a destination, infinite while no route exists.
  float RemainingDistance() const;
  bool IsStopped() const { return isStopped; }

  glm::vec3 Position() const { return _position; }
  // Ground-plane velocity of the last update, m/s.
  glm::vec3 Velocity() const { return _velocity; }
  // Heading about +y in radians; 0 looks along +z.
  float Facing() const { return _facing; }
  // The next corner the agent walks to; its position when it has none.
  glm::vec3 SteeringTarget() const;
  const NavPath& Path() const { return _path; }
  NavPathStatus PathStatus() const { return _path.status; }

 private:
  friend class NavWorld;

  void Step(float dt);
  void Replan();
  void Advance(float distance);

  NavWorld* _world = nullptr;
  glm::vec3 _position{0.0f};
  glm::vec3 _velocity{0.0f};
  float _speed = 0.0f;  // along the path, m/s
  float _facing = 0.0f;
  bool _hasDestination = false;
  glm::vec3 _destination{0.0f};  // as asked for; snapped again at every plan
  NavPath _path;
  size_t _corner = 0;  // index of the path point walked towards
  uint32_t _pathVersion = 0;
  bool _arrivalReported = false;
};

}  // namespace gloop
