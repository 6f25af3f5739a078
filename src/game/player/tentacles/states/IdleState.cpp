/*
 * Clears what a catch leaves behind, namely the prey reference, the bone's stretch and the visible
 * material, as the state is entered.
 */
#include "game/player/tentacles/states/IdleState.h"

#include "engine/Transform.h"
#include "game/player/tentacles/SlimeTentacleIK.h"

namespace gloop {

void IdleState::EnterState(SlimeTentacleIK& tentacle) {
  TentacleState::EnterState(tentacle);
  tentacle.ClearTarget();
  if (Transform* bone = tentacle.BoneToScale()) bone->SetLocalScale(glm::vec3(1.0f));
  tentacle.SetDissolve(1.0f);
}

}  // namespace gloop
