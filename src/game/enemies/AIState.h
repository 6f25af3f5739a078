// One state of an enemy's AI: entered once, stepped on the AI tick, ended when the next one comes.
#pragma once

#include "game/enemies/EntityStateEnum.h"

namespace gloop {

class AIController;

// A fresh object per transition, never reused.
class AIState {
 public:
  virtual ~AIState() = default;
  virtual void EnterState(AIController& ai) { AI = &ai; }
  virtual void StateLogic() = 0;
  virtual void EndState() {}
  virtual EntityStateEnum GetState() const = 0;

 protected:
  AIController* AI = nullptr;
};

}  // namespace gloop
