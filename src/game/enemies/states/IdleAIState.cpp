/*
 * Polls the spawner on each logic step and switches to walking once it permits; an enemy with no
 * spawner stays idle.
 */
#include "game/enemies/states/IdleAIState.h"

#include "game/enemies/IEnemySpawner.h"
#include "game/enemies/states/StateAnimation.h"
#include "game/enemies/states/WalkAIState.h"

namespace gloop {

void IdleAIState::EnterState(AIController& ai) {
  AIState::EnterState(ai);
  SetStateFlags(ai, true, false, false, false);
}

void IdleAIState::StateLogic() {
  IEnemySpawner* spawner = AI->Spawner();
  if (spawner && spawner->CanSpawn()) AI->SetState(MakeOwned<WalkAIState>(false));
}

}  // namespace gloop
