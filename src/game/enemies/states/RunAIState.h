// Fleeing straight away from the player until 15 units lie between them.
#pragma once

#include "game/enemies/AIState.h"

namespace gloop {

class RunAIState : public AIState {
 public:
  void EnterState(AIController& ai) override;
  void StateLogic() override;
  EntityStateEnum GetState() const override { return EntityStateEnum::Run; }

  float Speed() const { return currentStateEntitySpeed; }

 private:
  // The enemy's speed slowed by the player's SlowRunEnemy percentage, fixed on entry.
  float currentStateEntitySpeed = 0.0f;
};

}  // namespace gloop
