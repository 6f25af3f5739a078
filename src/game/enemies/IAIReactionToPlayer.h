// How an enemy answers the player coming into sight; one such component per enemy template.
#pragma once

#include "engine/Owned.h"
#include "game/enemies/EntityStateEnum.h"

namespace gloop {

class AIController;
class AIState;

class IAIReactionToPlayer {
 public:
  virtual ~IAIReactionToPlayer() = default;
  virtual void Init(AIController& parrent) = 0;
  // What the enemy does when the player leaves its sight.
  virtual void Move() = 0;
  // A new state for the enemy while the player is in sight.
  virtual Owned<AIState> GetState() = 0;
  // The kind of state GetState builds, for callers that only need to know it.
  virtual EntityStateEnum GetStateKind() const = 0;
};

}  // namespace gloop
