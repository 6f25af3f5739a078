// Standing idle while the player is in sight.
#pragma once

#include "game/enemies/AIState.h"

namespace gloop {

class FreezeAIState : public AIState {
 public:
  void EnterState(AIController& ai) override;
  void StateLogic() override;
  EntityStateEnum GetState() const override { return EntityStateEnum::Freeze; }
};

}  // namespace gloop
