/*
 * Resolves the body markers from the prey's BodyData in the prey's own scene on each call, so
 * nothing here holds a pointer to a marker between steps.
 */
#include "game/player/tentacles/TentaclePrey.h"

#include "engine/Transform.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/enemies/AIController.h"

namespace gloop {

namespace {
Transform* Marker(const AIController& prey, const ObjectRef& ref) {
  GameObject* object = ref.Get(prey.scene());
  return object ? &object->transform() : nullptr;
}
}  // namespace

Transform* TargetCenterPoint(const AIController& prey) { return Marker(prey, prey.BodyData.centerPoint); }
Transform* TargetFeetPoint(const AIController& prey) { return Marker(prey, prey.BodyData.feetPoint); }

// Callers can aim and measure range without a null test.
glm::vec3 TargetBodyCenter(const AIController& prey) {
  Transform* centre = TargetCenterPoint(prey);
  return centre ? centre->Position() : prey.transform().Position();
}

}  // namespace gloop
