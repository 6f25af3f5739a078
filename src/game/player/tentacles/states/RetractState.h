// Retract: one physics step between letting go and Idle; its end may close the owner's mouth.
#pragma once

#include "game/player/tentacles/TentacleState.h"

namespace gloop {

class RetractState : public TentacleState {
 public:
  void EnterState(SlimeTentacleIK& tentacle) override;
  void StateLogic() override;
  // Closes the mouth when no other tentacle is busy, then tells the owner's grabbing tentacle to
  // recount its helpers (this one still counts as busy).
  void EndState() override;
  TentacleStateEnum GetState() const override { return TentacleStateEnum::Retract; }
};

}  // namespace gloop
