#include "game/enemies/states/SpawnAIState.h"

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/enemies/EnemyMotion.h"
#include "game/enemies/states/StateAnimation.h"
#include "game/enemies/states/WalkAIState.h"

namespace gloop {
namespace {
// Distance units per second, whatever the enemy's own speed.
constexpr float kWalkInSpeed = 2.0f;
}  // namespace

void SpawnAIState::EnterState(AIController& ai) {
  AIState::EnterState(ai);
  SetStateFlags(ai, false, false, false, false);
}

void SpawnAIState::StateLogic() {
  AIController& ai = *AI;
  GameObject* point = ai.scene().Resolve(_startUsualWalkPoint);
  Transform& self = ai.transform();
  // A start point that is gone leaves nothing to walk to.
  glm::vec3 target = point ? point->transform().Position() : self.Position();
  glm::vec3 delta = target - self.Position();
  if (glm::dot(delta, delta) < 1e-10f) {
    ai.SetState(MakeOwned<WalkAIState>(false));
    return;
  }
  self.SetPosition(MoveTowards(self.Position(), target, kWalkInSpeed * ai.StepSeconds()));
  self.LookAt(target);
}

}  // namespace gloop
