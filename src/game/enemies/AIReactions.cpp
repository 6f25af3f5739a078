#include "game/enemies/AIReactions.h"

#include "game/enemies/AIController.h"
#include "game/enemies/states/AttackAIState.h"
#include "game/enemies/states/FreezeAIState.h"
#include "game/enemies/states/RunAIState.h"
#include "game/enemies/states/WalkAIState.h"

namespace gloop {
namespace {
void Walk(AIController* ai) {
  if (ai) ai->SetState(std::make_unique<WalkAIState>(false));
}
}  // namespace

void ChasePlayerAIReaction::Move() { Walk(_parrent); }
std::unique_ptr<AIState> ChasePlayerAIReaction::GetState() { return std::make_unique<AttackAIState>(); }

void RunAIMovementReaction::Move() { Walk(_parrent); }
std::unique_ptr<AIState> RunAIMovementReaction::GetState() { return std::make_unique<RunAIState>(); }

void FreezeAIMovement::Move() { Walk(_parrent); }
std::unique_ptr<AIState> FreezeAIMovement::GetState() { return std::make_unique<FreezeAIState>(); }

std::unique_ptr<AIState> IgnoringAIMovement::GetState() { return std::make_unique<WalkAIState>(false); }

}  // namespace gloop
