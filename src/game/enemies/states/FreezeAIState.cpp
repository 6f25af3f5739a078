/*
 * Holds the enemy in its idle pose until the player is at or beyond sight range, then lets the
 * reaction component decide; without one it stays frozen.
 */
#include "game/enemies/states/FreezeAIState.h"

#include "game/enemies/IAIReactionToPlayer.h"
#include "game/enemies/states/StateAnimation.h"

namespace gloop {

void FreezeAIState::EnterState(AIController& ai) {
  AIState::EnterState(ai);
  SetStateFlags(ai, true, false, false, false);
}

void FreezeAIState::StateLogic() {
  if (AI->DistanceToPlayer() >= AI->sightRange)
    if (IAIReactionToPlayer* reaction = AI->AIReactionToPlayerLogic()) reaction->Move();
}

}  // namespace gloop
