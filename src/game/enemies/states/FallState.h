// Carried by a tentacle after its health ran out: the enemy does nothing itself.
#pragma once

#include "game/enemies/AIState.h"

namespace gloop {

class FallState : public AIState {
 public:
  void EnterState(AIController& ai) override;
  void StateLogic() override;
  EntityStateEnum GetState() const override { return EntityStateEnum::Fall; }
};

}  // namespace gloop
