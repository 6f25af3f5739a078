// Idle: the tentacle is invisible, unstretched and free for the owner's next catch.
#pragma once

#include "game/player/tentacles/TentacleState.h"

namespace gloop {

class IdleState : public TentacleState {
 public:
  void EnterState(SlimeTentacleIK& tentacle) override;
  TentacleStateEnum GetState() const override { return TentacleStateEnum::Idle; }
};

}  // namespace gloop
