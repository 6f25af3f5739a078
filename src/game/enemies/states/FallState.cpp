#include "game/enemies/states/FallState.h"

#include "game/enemies/states/StateAnimation.h"

namespace gloop {

void FallState::EnterState(AIController& ai) {
  AIState::EnterState(ai);
  SetStateFlags(ai, false, true, false, false);
}

// The tentacle carries the enemy.
void FallState::StateLogic() {}

}  // namespace gloop
