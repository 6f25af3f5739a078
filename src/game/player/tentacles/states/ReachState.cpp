/*
 * Steers the follow point to the prey's body centre while the tentacle fades in and stretches, and
 * moves on to GrabState once the point is close enough and the fade is complete. A prey at or
 * beyond the catch radius is unmarked and the tentacle retracts; a lost prey or owner leads to
 * ReleaseState.
 */
#include "game/player/tentacles/states/ReachState.h"

#include <glm/geometric.hpp>

#include "engine/Transform.h"
#include "game/enemies/AIController.h"
#include "game/player/tentacles/SlimeTentacleIK.h"
#include "game/player/tentacles/TentaclePrey.h"
#include "game/player/tentacles/states/GrabState.h"
#include "game/player/tentacles/states/ReleaseState.h"
#include "game/player/tentacles/states/RetractState.h"

namespace gloop {

void ReachState::EnterState(SlimeTentacleIK& tentacle) {
  TentacleState::EnterState(tentacle);
  AIController* prey = tentacle.Target();
  if (prey) prey->SetTargeted(true);
  // An empowered GrabState listens to the owner's event to recount the free tentacles.
  if (ITentacleController* owner = tentacle.TentacleController()) owner->InvokeActiveTentacleChanged();
}

void ReachState::StateLogic() {
  AIController* prey = controller->Target();
  ITentacleController* owner = controller->TentacleController();
  // Prey destroyed under the tentacle (or an owner gone): let go instead of reaching into nothing.
  if (!prey || !owner) {
    controller->SetState(MakeOwned<ReleaseState>());
    return;
  }
  controller->SetRadialPosition();
  glm::vec3 centre = TargetBodyCenter(*prey);
  glm::vec3 root = controller->transform().Position();
  if (controller->checkRangeToRetract && glm::distance(centre, root) >= owner->GetCatchRadius()) {
    prey->SetTargeted(false);
    prey->DisactivateBars();
    controller->SetState(MakeOwned<RetractState>());
    return;
  }
  Transform* follow = controller->FollowPoint();
  // Without a follow point the root stands in for the distance test.
  glm::vec3 followAt = follow ? follow->Position() : root;
  if (glm::distance(centre, followAt) > owner->GetGrabRange()) {
    controller->MoveFollowPointTowards(centre);
    controller->MoveTowardsDissolve(0.0f);
    controller->MoveTowardsScale(controller->CalculateScale());
    controller->SetRadialPosition();
    return;
  }
  // The fade may lag behind the movement. Because success is reported one step late, the grab
  // starts no earlier than the step after the tentacle is fully shown.
  bool shown = controller->MoveTowardsDissolve(0.0f);
  controller->MoveTowardsScale(controller->CalculateScale());
  if (shown) controller->SetState(MakeOwned<GrabState>());
}

}  // namespace gloop
