/*
 * Moves two door leaves by per-frame routines that the player's trigger entry and exit start. Each
 * event first cancels the running slides, then sends both leaves to new goals from wherever they
 * stand.
 */
#include "game/world/UpTheDoor.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"

namespace gloop {

void UpTheDoor::VisitFields(FieldVisitor& v) {
  v("leftDoor", leftDoor);
  v("rightDoor", rightDoor);
  v("leftTarget", leftTarget);
  v("rightTarget", rightTarget);
}

// An object that is unset or gone falls back to the door's own position, so a goal always exists.
glm::vec3 UpTheDoor::PositionOf(const ObjectRef& ref) const {
  GameObject* object = ref.Get(scene());
  return object ? object->transform().Position() : transform().Position();
}

void UpTheDoor::Awake() { center = PositionOf(leftDoor); }

void UpTheDoor::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The slides of the last entry or exit would pull the same leaves the other way every frame.
  StopAllRoutines();
  StartRoutine(Slide(leftDoor, PositionOf(leftTarget)));
  StartRoutine(Slide(rightDoor, PositionOf(rightTarget)));
}

void UpTheDoor::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  StopAllRoutines();
  StartRoutine(Slide(leftDoor, center));
  StartRoutine(Slide(rightDoor, center));
}

Routine UpTheDoor::Slide(ObjectRef leaf, glm::vec3 goal) {
  while (true) {
    GameObject* object = leaf.Get(scene());
    if (!object) co_return;
    Transform& pose = object->transform();
    glm::vec3 position = pose.Position();
    glm::vec3 toGoal = goal - position;
    float distanceSquared = glm::dot(toGoal, toGoal);
    // The squared limit means a distance below 0.00001. A leaf put exactly on its goal is noticed
    // here one frame later.
    if (distanceSquared < 1e-10f) {
      StopAllRoutines();
      co_return;
    }
    float reach = kSlideSpeed * engine().Time().DeltaTime();
    float distance = std::sqrt(distanceSquared);
    // At 0.02 seconds a frame the reach is 0.4 units; a leaf closer than that lands on the goal
    // instead of overshooting.
    pose.SetPosition(distance <= reach ? goal : position + toGoal / distance * reach);
    co_await NextFrame();
  }
}

}  // namespace gloop
