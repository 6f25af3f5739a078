// Chasing the player within sight and hitting it every 2 seconds of time spent in attack range.
#pragma once

#include "game/enemies/AIState.h"

namespace gloop {

class AttackAIState : public AIState {
 public:
  void EnterState(AIController& ai) override;
  void StateLogic() override;
  EntityStateEnum GetState() const override { return EntityStateEnum::Attack; }

  float Timer() const { return _timer; }

 private:
  float _attackTimer = 2.0f;
  // Seconds spent in range since entry or the last hit; kept while chasing.
  float _timer = 0.0f;
};

}  // namespace gloop
