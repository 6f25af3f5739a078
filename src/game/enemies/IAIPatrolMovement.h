// How an enemy moves while the player is out of its sight; one such component per enemy template.
#pragma once

namespace gloop {

class AIController;

class IAIPatrolMovement {
 public:
  virtual ~IAIPatrolMovement() = default;
  virtual void Init(AIController& parrent) = 0;
  virtual void Move() = 0;
};

}  // namespace gloop
