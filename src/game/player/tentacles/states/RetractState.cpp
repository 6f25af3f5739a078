/*
 * Unmarks a prey that is still targeted on entry, then requests Idle on its first logic step.
 */
#include "game/player/tentacles/states/RetractState.h"

#include "engine/Transform.h"
#include "game/enemies/AIController.h"
#include "game/player/tentacles/SlimeTentacleIK.h"
#include "game/player/tentacles/states/IdleState.h"

namespace gloop {

void RetractState::EnterState(SlimeTentacleIK& tentacle) {
  TentacleState::EnterState(tentacle);
  // Coming from ReleaseState the target is already cleared; the test covers entries that still
  // hold one.
  if (AIController* prey = tentacle.Target()) prey->SetTargeted(false);
}

void RetractState::StateLogic() { controller->SetState(MakeOwned<IdleState>()); }

void RetractState::EndState() {
  if (ITentacleController* owner = controller->TentacleController()) {
    owner->TryCloseMouth();
    owner->InvokeActiveTentacleChanged();
  }
}

}  // namespace gloop
