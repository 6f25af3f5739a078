// What a killer's walk needs of the tentacle owner on the same ally: the enemy it should catch next.
#pragma once

namespace gloop {

class AIController;

// The killer's tentacle owner (AITentacleController) answers this; it catches the enemy once it is
// within its catch radius, and a new enemy (or none) while it holds another releases the held one.
class IAllieTentacleOwner {
 public:
  virtual ~IAllieTentacleOwner() = default;
  virtual void SetTarget(AIController* enemy) = 0;
};

}  // namespace gloop
