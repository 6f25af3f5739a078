/*
 * Moves the enemy toward the current route marker and picks the next one within 1 unit of it,
 * wrapping from the last marker to the first.
 */
#include "game/enemies/AIFlyingPatrule.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/enemies/AIController.h"
#include "game/enemies/EnemyMotion.h"

namespace gloop {

void AIFlyingPatrule::Move() {
  if (!_parrent || points.empty()) return;
  // A route shortened since the last step starts over.
  if (currentStep < 0 || size_t(currentStep) >= points.size()) currentStep = 0;
  GameObject* point = points[size_t(currentStep)].Get(scene());
  if (!point) {
    // A marker that cannot be found costs one call without movement; skipping it keeps the patrol
    // from stalling there.
    currentStep = (currentStep + 1) % int32_t(points.size());
    return;
  }
  Transform& self = _parrent->transform();
  glm::vec3 target = point->transform().Position();
  self.SetPosition(MoveTowards(self.Position(), target, _parrent->Speed * _parrent->StepSeconds()));
  self.LookAt(target);
  if (glm::distance(self.Position(), target) < 1.0f) currentStep = (currentStep + 1) % int32_t(points.size());
}

}  // namespace gloop
