// Patrolling while the player is out of sight; asks the reaction what to do once the player is in it.
#pragma once

#include "game/enemies/AIState.h"

namespace gloop {

class WalkAIState : public AIState {
 public:
  explicit WalkAIState(bool attaked = false) : _attaked(attaked) {}
  void EnterState(AIController& ai) override;
  void StateLogic() override;
  EntityStateEnum GetState() const override { return EntityStateEnum::Walk; }

 private:
  // Shows the running animation while walking (a lazy runaway between two flights).
  bool _attaked;
};

}  // namespace gloop
