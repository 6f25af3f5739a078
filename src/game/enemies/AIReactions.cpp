/*
 * Supplies the state an enemy enters on seeing the player through GetState, and for three of the
 * reactions a way back to walking through Move. States are made anew because SetState takes
 * ownership of them.
 */
#include "game/enemies/AIReactions.h"

#include "game/enemies/AIController.h"
#include "game/enemies/states/AttackAIState.h"
#include "game/enemies/states/FreezeAIState.h"
#include "game/enemies/states/RunAIState.h"
#include "game/enemies/states/WalkAIState.h"

namespace gloop {
namespace {
// The null check covers a reaction whose Init has not yet given it a controller.
void Walk(AIController* ai) {
  if (ai) ai->SetState(MakeOwned<WalkAIState>(false));
}
}  // namespace

void ChasePlayerAIReaction::Move() { Walk(_parrent); }
Owned<AIState> ChasePlayerAIReaction::GetState() { return MakeOwned<AttackAIState>(); }

void RunAIMovementReaction::Move() { Walk(_parrent); }
Owned<AIState> RunAIMovementReaction::GetState() { return MakeOwned<RunAIState>(); }

void FreezeAIMovement::Move() { Walk(_parrent); }
Owned<AIState> FreezeAIMovement::GetState() { return MakeOwned<FreezeAIState>(); }

Owned<AIState> IgnoringAIMovement::GetState() { return MakeOwned<WalkAIState>(false); }

}  // namespace gloop
