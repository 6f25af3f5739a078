// One state of a tentacle: entered once, stepped every physics step, ended by the next transition.
#pragma once

#include "game/player/tentacles/TentacleStateEnum.h"

namespace gloop {

class SlimeTentacleIK;

// A fresh object per transition, never reused. A state may switch its tentacle from inside its own
// enter or step; the tentacle keeps the replaced object alive until that call returns.
class TentacleState {
 public:
  virtual ~TentacleState() = default;
  virtual void EnterState(SlimeTentacleIK& tentacle) { controller = &tentacle; }
  virtual void StateLogic() {}
  virtual void EndState() {}
  virtual TentacleStateEnum GetState() const = 0;

 protected:
  SlimeTentacleIK* controller = nullptr;
};

}  // namespace gloop
