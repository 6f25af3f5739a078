// Walking a newly placed enemy to its start point at a fixed 2 units per second.
#pragma once

#include "game/enemies/AIState.h"

#include "engine/Handle.h"

namespace gloop {

class SpawnAIState : public AIState {
 public:
  explicit SpawnAIState(ObjectId startUsualWalkPoint) : _startUsualWalkPoint(startUsualWalkPoint) {}
  void EnterState(AIController& ai) override;
  void StateLogic() override;
  EntityStateEnum GetState() const override { return EntityStateEnum::Spawn; }

 private:
  ObjectId _startUsualWalkPoint;
};

}  // namespace gloop
