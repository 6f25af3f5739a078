/*
 * Carries state between scene components and the navigation world once per update. A dirty flag
 * triggers a grid rebuild first, then component settings and destinations go into the agents, the
 * world steps, and the results return to the transforms. The lists hold ids rather than pointers,
 * so each pass resolves them again and skips agents that are gone.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/navigation/NavComponents.h"

namespace gloop {

void NavigationSystem::Add(std::vector<ComponentId>& list, ComponentId id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
  // Agents are not part of the grid, so only floor and obstacle changes call for a rebuild.
  if (&list != &_agents) _dirty = true;
}

void NavigationSystem::Remove(std::vector<ComponentId>& list, ComponentId id) {
  auto it = std::find(list.begin(), list.end(), id);
  if (it == list.end()) return;
  list.erase(it);
  if (&list != &_agents) _dirty = true;
}

void NavigationSystem::Rebuild() {
  _dirty = false;
  NavBuildDef def = _settings;
  def.floors.clear();
  def.obstacles.clear();
  for (ComponentId id : _floors) {
    auto* f = dynamic_cast<NavMeshSurface*>(_scene.Resolve(id));
    if (!f || !f->IsActiveAndEnabled()) continue;
    glm::vec3 p = f->transform().Position();
    glm::vec3 s = f->transform().LossyScale();
    // The absolute scale keeps min below max on a mirrored object: size 10 with scale -2 gives a
    // half width of 10, so a centre at 3 spans -7 to 13.
    glm::vec2 half = 0.5f * f->size * glm::vec2(std::abs(s.x), std::abs(s.z));
    def.floors.push_back(NavFloor{{p.x - half.x, p.z - half.y}, {p.x + half.x, p.z + half.y}, p.y});
  }
  // Obstacles keep their index for the life of the build, so a door can toggle its own.
  _obstacles.erase(std::remove_if(_obstacles.begin(), _obstacles.end(), [&](ComponentId id) { return !_scene.Resolve(id); }),
                   _obstacles.end());
  for (ComponentId id : _obstacles) {
    auto* o = static_cast<NavMeshObstacle*>(_scene.Resolve(id));
    NavObstacle ob;
    Transform& t = o->transform();
    glm::vec3 s = t.LossyScale();
    ob.center = t.Position();
    if (o->circle) {
      ob.shape = NavShape::Circle;
      ob.radius = o->radius * std::max(std::abs(s.x), std::abs(s.z));
    } else {
      ob.shape = NavShape::Box;
      ob.halfExtents = 0.5f * glm::vec2(o->size.x * std::abs(s.x), o->size.z * std::abs(s.z));
      glm::vec3 f = t.Forward();
      // Yaw is measured from +z towards +x: forward (0,0,1) gives 0 and (1,0,0) gives a quarter
      // turn.
      ob.yaw = std::atan2(f.x, f.z);
    }
    // A switched-off obstacle is still added, only disabled, so the indices of those after it do
    // not shift.
    ob.enabled = o->IsActiveAndEnabled();
    o->_index = int(def.obstacles.size());
    def.obstacles.push_back(ob);
  }
  _grid.Build(def);
}

void NavigationSystem::Update(float dt) {
  if (_dirty) Rebuild();
  for (ComponentId id : _agents) {
    auto* c = static_cast<NavMeshAgent*>(_scene.Resolve(id));
    if (!c) continue;
    NavAgent* a = _world.GetAgent(c->_agent);
    if (!a) {
      NavAgentDef def;
      def.position = c->transform().Position();
      c->_agent = _world.CreateAgent(def);
      a = _world.GetAgent(c->_agent);
      c->_lastWritten = a->Position();
      // Until the first write-back there is no position to compare with, so the jump test below
      // stays off.
      c->_written = false;
    } else if (c->_written && c->IsActiveAndEnabled() && c->transform().Position() != c->_lastWritten) {
      // Moved by game code: jump there. A switched-off agent riding on a moving object (the slime's
      // guide) waits until it is switched on again, rather than planning its path anew every frame.
      a->Warp(c->transform().Position());
    }
    a->speed = c->speed;
    a->acceleration = c->acceleration;
    a->angularSpeed = c->angularSpeed;
    a->stoppingDistance = c->stoppingDistance;
    a->isStopped = c->isStopped;
    a->enabled = c->IsActiveAndEnabled();
    // A destination given while the agent is off stays pending and is handed over on the first
    // update with it enabled.
    if (c->_pendingDestination && a->enabled) {
      a->SetDestination(*c->_pendingDestination);
      c->_pendingDestination.reset();
    }
  }
  _world.Update(dt);
  for (ComponentId id : _agents) {
    auto* c = static_cast<NavMeshAgent*>(_scene.Resolve(id));
    if (!c || !c->IsActiveAndEnabled()) continue;
    // Looked up again because an Arrived subscriber may have destroyed the agent during the step.
    const NavAgent* a = _world.GetAgent(c->_agent);
    if (!a) continue;
    c->transform().SetPosition(a->Position());
    if (c->updateRotation && glm::length(a->Velocity()) > 1e-4f)
      c->transform().SetRotation(glm::angleAxis(a->Facing(), glm::vec3(0, 1, 0)));
    // Read back from the transform, not from the agent: the next update compares exactly, and any
    // rounding on the way in would look like a move by game code.
    c->_lastWritten = c->transform().Position();
    c->_written = true;
  }
}

}  // namespace gloop
