// Pull: the defeated prey rises along an arc into the owner's mouth, tumbling and shrinking, and is
// eaten when the pull time is over.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Handle.h"
#include "game/player/tentacles/TentacleState.h"

namespace gloop {

class PullState : public TentacleState {
 public:
  // Highest rise above the straight line, halfway through the pull.
  static constexpr float parabolaHeight = 2.0f;
  // The prey never shrinks below this share of its starting scale.
  static constexpr float minScale = 0.4f;

  void EnterState(SlimeTentacleIK& tentacle) override;
  // Guarded: a prey destroyed (or missing a part) during the pull logs "State: {0}. PullError. {1}
  // {2} {3}" and releases the tentacle.
  void StateLogic() override;
  TentacleStateEnum GetState() const override { return TentacleStateEnum::Pull; }

 private:
  // What went wrong inside the guarded pull (no message: nothing) and where it came from. Returned,
  // not thrown: outside data must never end the game through an exception.
  struct PullFailure {
    const char* message = nullptr;
    const char* stackTrace = "";
  };
  PullFailure Step();
  PullFailure Eat();

  // The prey by handle: it may be destroyed while the pull runs.
  ComponentId _targetId;
  glm::vec3 _linearPoint{0.0f};
  float _proportion = 0.0f;
  glm::vec3 _startingTargetScale{1.0f};
  glm::vec3 _startingPos{0.0f};
  // Seconds since the grab ended, summed in float on purpose: twenty-five 0.02 s steps add up to a
  // hair over 0.5 s, so a 0.5 s pull eats on the 25th step, as the game has always played.
  float _timeElapsed = 0.0f;
};

}  // namespace gloop
