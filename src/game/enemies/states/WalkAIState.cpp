/*
 * Patrols until the player is strictly inside sight range, then hands over to the state its
 * reaction supplies.
 */
#include "game/enemies/states/WalkAIState.h"

#include "engine/Transform.h"
#include "game/enemies/IAIPatrolMovement.h"
#include "game/enemies/IAIReactionToPlayer.h"
#include "game/enemies/states/StateAnimation.h"

namespace gloop {

void WalkAIState::EnterState(AIController& ai) {
  AIState::EnterState(ai);
  SetStateFlags(ai, false, false, _attaked, false);
  glm::vec3 position = ai.transform().Position();
  // Puts the enemy on ground height 0, whatever height the previous state left it at.
  ai.transform().SetPosition({position.x, 0.0f, position.z});
}

void WalkAIState::StateLogic() {
  IAIPatrolMovement* patrol = AI->AIPatrulLogic();
  if (AI->DistanceToPlayer() < AI->sightRange) {
    IAIReactionToPlayer* reaction = AI->AIReactionToPlayerLogic();
    // With no reaction, or a null state from it, the enemy keeps patrolling.
    if (Owned<AIState> next = reaction ? reaction->GetState() : nullptr) {
      AI->SetState(std::move(next));
      return;
    }
  }
  if (patrol) patrol->Move();
}

}  // namespace gloop
