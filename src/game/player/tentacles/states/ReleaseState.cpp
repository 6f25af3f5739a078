/*
 * Ends a grab on entry: unmarks the prey, hides its bars, and drops the target before requesting
 * Retract, so RetractState finds no prey left to unmark.
 */
#include "game/player/tentacles/states/ReleaseState.h"

#include "engine/Transform.h"
#include "game/enemies/AIController.h"
#include "game/player/tentacles/SlimeTentacleIK.h"
#include "game/player/tentacles/states/RetractState.h"

namespace gloop {

void ReleaseState::EnterState(SlimeTentacleIK& tentacle) {
  TentacleState::EnterState(tentacle);
  if (AIController* prey = tentacle.Target()) {
    prey->SetTargeted(false);
    prey->DisactivateBars();
  }
  tentacle.ClearTarget();
  tentacle.SetState(MakeOwned<RetractState>());
}

}  // namespace gloop
