#include "engine/navigation/NavAgent.h"

#include "engine/Log.h"
#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavWorld.h"

#include <glm/geometric.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace gloop {

namespace {

// Float slack on arrival: braking lands exactly on the stopping distance, give or take rounding.
constexpr float kArriveSlack = 1e-4f;
// Shorter steps than this, metres, are mostly float rounding far from the origin: no heading.
constexpr float kHeadingMinStep = 1e-4f;

float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

float MoveTowards(float value, float target, float maxDelta) {
  if (std::abs(target - value) <= maxDelta) return target;
  return value + (target > value ? maxDelta : -maxDelta);
}

float WrapAngle(float a) {
  const float twoPi = glm::two_pi<float>();
  a = std::fmod(a + glm::pi<float>(), twoPi);
  if (a < 0.0f) a += twoPi;
  return a - glm::pi<float>();
}

}  // namespace

NavAgent::NavAgent(NavWorld& world, const NavAgentDef& def)
    : speed(def.speed),
      acceleration(def.acceleration),
      angularSpeed(def.angularSpeed),
      stoppingDistance(def.stoppingDistance),
      enabled(def.enabled),
      _world(&world),
      _position(def.position),
      _pathVersion(world.Grid().Version()) {
  const NavGrid& grid = world.Grid();
  if (auto p = grid.SamplePosition(def.position, grid.SnapDistance())) {
    _position = *p;
  } else {
    Log::Warning("NavAgent: made off the walkable area; it cannot plan until warped onto it");
  }
}

NavPathStatus NavAgent::SetDestination(const glm::vec3& point) {
  _hasDestination = true;
  _destination = point;
  _arrivalReported = false;
  Replan();
  return _path.status;
}

void NavAgent::ResetPath() {
  _hasDestination = false;
  _path.Clear();
  _corner = 0;
  _speed = 0.0f;
  _velocity = glm::vec3(0.0f);
}

bool NavAgent::Warp(const glm::vec3& point) {
  const NavGrid& grid = _world->Grid();
  std::optional<glm::vec3> p = grid.SamplePosition(point, grid.SnapDistance());
  if (!p) return false;
  _position = *p;
  _speed = 0.0f;
  _velocity = glm::vec3(0.0f);
  if (_hasDestination) {
    _arrivalReported = false;
    Replan();
  }
  return true;
}

bool NavAgent::HasArrived() const {
  return _hasDestination && _path.Found() && RemainingDistance() <= NonNegative(stoppingDistance) + kArriveSlack;
}

float NavAgent::RemainingDistance() const {
  if (!_hasDestination) return 0.0f;
  if (!_path.Found()) return std::numeric_limits<float>::infinity();
  const auto& pts = _path.points;
  if (_corner >= pts.size()) return 0.0f;
  float total = Flat(_position, pts[_corner]);
  for (size_t i = _corner + 1; i < pts.size(); ++i) total += Flat(pts[i - 1], pts[i]);
  return total;
}

glm::vec3 NavAgent::SteeringTarget() const {
  return _path.Found() && _corner < _path.points.size() ? _path.points[_corner] : _position;
}

void NavAgent::Replan() {
  _world->Query().FindPath(_position, _destination, _path);
  _pathVersion = _world->Grid().Version();
  _corner = 0;
  if (!_path.Found()) {
    _speed = 0.0f;
    _velocity = glm::vec3(0.0f);
    return;
  }
  // On the area the path starts where the agent stands; off it (a door shut on the agent) the
  // start was snapped and the agent first walks out to it.
  const glm::vec3& first = _path.points.front();
  if (first.x == _position.x && first.z == _position.z) _corner = 1;
}

void NavAgent::Advance(float distance) {
  const auto& pts = _path.points;
  while (distance > 0.0f && _corner < pts.size()) {
    const glm::vec3& target = pts[_corner];
    float left = Flat(_position, target);
    if (left <= distance) {
      _position.x = target.x;
      _position.z = target.z;
      distance -= left;
      ++_corner;
    } else {
      float t = distance / left;
      _position.x += (target.x - _position.x) * t;
      _position.z += (target.z - _position.z) * t;
      distance = 0.0f;
    }
  }
}

void NavAgent::Step(float dt) {
  const NavGrid& grid = _world->Grid();
  if (_hasDestination && _pathVersion != grid.Version() && !HasArrived()) Replan();
  if (!_path.Found()) {
    _speed = 0.0f;
    _velocity = glm::vec3(0.0f);
    return;
  }

  const float top = NonNegative(speed), accel = NonNegative(acceleration);
  const float stop = NonNegative(stoppingDistance);
  const float remaining = RemainingDistance();
  // Within the slack counts as there: creeping the last hair would only jitter the heading.
  const float room = remaining - stop > kArriveSlack ? remaining - stop : 0.0f;

  const float wanted = isStopped || room <= 0.0f ? 0.0f : top;
  _speed = accel > 0.0f ? MoveTowards(_speed, wanted, accel * dt) : wanted;
  if (accel > 0.0f) {
    // Cap at the fastest speed from which braking by accel * dt every step still halts within
    // the room left (v = a dt * k with k steps to go). Riding this cap, the agent comes in at a
    // crawl instead of stopping dead from walking pace.
    const float a = accel * dt;
    _speed = std::min(_speed, -a + std::sqrt(a * a + 2.0f * accel * room));
  }

  const float travel = std::min(_speed * dt, room);
  const glm::vec3 before = _position;
  Advance(travel);
  glm::ivec2 cell = grid.CellOf(_position);
  if (grid.InBounds(cell.x, cell.y)) _position.y = grid.FloorHeight(cell.x, cell.y);
  if (room - travel <= kArriveSlack) _speed = 0.0f;

  const float dx = _position.x - before.x, dz = _position.z - before.z;
  _velocity = glm::vec3(dx / dt, 0.0f, dz / dt);
  if (dx * dx + dz * dz > kHeadingMinStep * kHeadingMinStep) {
    float want = std::atan2(dx, dz);
    float turn = WrapAngle(want - _facing);
    float maxTurn = NonNegative(angularSpeed) * glm::pi<float>() / 180.0f * dt;
    if (maxTurn > 0.0f && std::abs(turn) > maxTurn) turn = turn > 0.0f ? maxTurn : -maxTurn;
    _facing = WrapAngle(_facing + turn);
  }
}

}  // namespace gloop
