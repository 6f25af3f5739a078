/*
 * Ties the scene components to the navigation system. Surfaces, obstacles and agents enrol their
 * ids in the system's lists, and an obstacle that is already built is switched directly in the
 * grid. An agent component holds only a handle: its calls look up the walker with GetAgent and,
 * when that gives null, keep the destination for later or answer with a neutral value.
 */
#include "engine/navigation/NavComponents.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Transform.h"
#include "engine/navigation/NavigationSystem.h"

namespace gloop {

void NavMeshSurface::VisitFields(FieldVisitor& v) { v("size", size); }
void NavMeshSurface::OnEnable() {
  auto& nav = engine().Navigation();
  nav.Add(nav._floors, Id());
}
void NavMeshSurface::OnDisable() {
  auto& nav = engine().Navigation();
  nav.Remove(nav._floors, Id());
}

void NavMeshObstacle::VisitFields(FieldVisitor& v) {
  v("circle", circle);
  v("size", size);
  v("radius", radius, AtLeast(0));
}

// A door toggles the obstacle it was built as, which is cheap; a new obstacle needs a rebuild.
void NavMeshObstacle::OnEnable() {
  auto& nav = engine().Navigation();
  // The index belongs to the last build, so it counts only while `_dirty` is clear; it starts at
  // -1, which sends the first enable to Add.
  if (_index >= 0 && !nav._dirty)
    nav._grid.SetObstacleEnabled(size_t(_index), true);
  else
    nav.Add(nav._obstacles, Id());
}
// Leaves the id listed, unlike a surface, so the same index can close the way again; OnDestroy
// takes it out.
void NavMeshObstacle::OnDisable() {
  auto& nav = engine().Navigation();
  if (_index >= 0 && !nav._dirty) nav._grid.SetObstacleEnabled(size_t(_index), false);
}
void NavMeshObstacle::OnDestroy() {
  auto& nav = engine().Navigation();
  nav.Remove(nav._obstacles, Id());
}

void NavMeshAgent::VisitFields(FieldVisitor& v) {
  v("speed", speed, AtLeast(0));
  v("acceleration", acceleration, AtLeast(0));
  v("angularSpeed", angularSpeed, AtLeast(0));
  v("stoppingDistance", stoppingDistance, AtLeast(0));
  v("updateRotation", updateRotation);
}

NavigationSystem& NavMeshAgent::System() const { return engine().Navigation(); }

void NavMeshAgent::OnEnable() {
  auto& nav = System();
  nav.Add(nav._agents, Id());
  if (NavAgent* a = nav._world.GetAgent(_agent)) a->enabled = true;
}

// Pauses the walker but keeps it in the world, so OnEnable can wake it through the same handle.
void NavMeshAgent::OnDisable() {
  if (NavAgent* a = System()._world.GetAgent(_agent)) a->enabled = false;
}

void NavMeshAgent::OnDestroy() {
  auto& nav = System();
  nav._world.DestroyAgent(_agent);
  nav.Remove(nav._agents, Id());
}

bool NavMeshAgent::SetDestination(const glm::vec3& point) {
  NavAgent* a = System()._world.GetAgent(_agent);
  if (!a) {
    _pendingDestination = point;
    return true;
  }
  return a->SetDestination(point) == NavPathStatus::Found;
}

void NavMeshAgent::ResetPath() {
  // A destination still waiting for a walker must go too, or it would outlive the reset.
  _pendingDestination.reset();
  if (NavAgent* a = System()._world.GetAgent(_agent)) a->ResetPath();
}

void NavMeshAgent::Warp(const glm::vec3& point) {
  transform().SetPosition(point);
  if (NavAgent* a = System()._world.GetAgent(_agent)) {
    a->Warp(point);
    // When the walker refuses the point, Position() is still its old place, so this puts the
    // object back there too.
    _lastWritten = a->Position();
    transform().SetPosition(_lastWritten);
  }
}

bool NavMeshAgent::HasArrived() const {
  const NavAgent* a = System()._world.GetAgent(_agent);
  return a && !_pendingDestination && a->HasArrived();
}

bool NavMeshAgent::HasPath() const {
  const NavAgent* a = System()._world.GetAgent(_agent);
  return _pendingDestination || (a && a->HasDestination() && a->PathStatus() == NavPathStatus::Found);
}

float NavMeshAgent::RemainingDistance() const {
  const NavAgent* a = System()._world.GetAgent(_agent);
  return a ? a->RemainingDistance() : 0.0f;
}

glm::vec3 NavMeshAgent::Velocity() const {
  const NavAgent* a = System()._world.GetAgent(_agent);
  return a ? a->Velocity() : glm::vec3(0.0f);
}

NavPathStatus NavMeshAgent::PathStatus() const {
  const NavAgent* a = System()._world.GetAgent(_agent);
  return a ? a->PathStatus() : NavPathStatus::NoRoute;
}

}  // namespace gloop
