// Standing still until the spawner lets its enemies leave.
#pragma once

#include "game/enemies/AIState.h"

namespace gloop {

class IdleAIState : public AIState {
 public:
  void EnterState(AIController& ai) override;
  void StateLogic() override;
  EntityStateEnum GetState() const override { return EntityStateEnum::Idle; }
};

}  // namespace gloop
