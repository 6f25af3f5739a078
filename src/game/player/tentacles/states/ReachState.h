// Reach: the tentacle materialises and stretches its follow point toward the prey's body centre.
#pragma once

#include "game/player/tentacles/TentacleState.h"

namespace gloop {

class ReachState : public TentacleState {
 public:
  void EnterState(SlimeTentacleIK& tentacle) override;
  void StateLogic() override;
  TentacleStateEnum GetState() const override { return TentacleStateEnum::Reach; }
};

}  // namespace gloop
