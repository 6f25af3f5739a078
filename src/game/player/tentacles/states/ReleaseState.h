// Release: lets the prey go whole (full health, bars hidden) and goes straight on to Retract.
#pragma once

#include "game/player/tentacles/TentacleState.h"

namespace gloop {

class ReleaseState : public TentacleState {
 public:
  void EnterState(SlimeTentacleIK& tentacle) override;
  TentacleStateEnum GetState() const override { return TentacleStateEnum::Release; }
};

}  // namespace gloop
