#include "game/enemies/states/RunAIState.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Transform.h"
#include "game/enemies/AIPatruleInZone.h"
#include "game/enemies/EnemySO.h"
#include "game/enemies/IEnemyTarget.h"
#include "game/enemies/states/IdleAIState.h"
#include "game/enemies/states/StateAnimation.h"
#include "game/enemies/states/WalkAIState.h"

namespace gloop {
namespace {
// Fixed, whatever the enemy's sight: a fleeing enemy runs well beyond it.
constexpr float kSafeDistance = 15.0f;
}  // namespace

void RunAIState::EnterState(AIController& ai) {
  AIState::EnterState(ai);
  SetStateFlags(ai, false, false, true, false);
  currentStateEntitySpeed = ai.Speed + ai.Speed * (-ai.PropertyValue(ai.SlowRunEnemy) / 100.0f);
}

void RunAIState::StateLogic() {
  AIController& ai = *AI;
  if (ai.DistanceToPlayer() >= kSafeDistance) {
    ai.SetState(MakeOwned<IdleAIState>());
    return;
  }
  if (ai.EnemyData && ai.EnemyData->LazyRunaway) ai.SetState(MakeOwned<WalkAIState>(true));

  IEnemyTarget* player = ai.Player();
  if (!player) return;
  Transform& self = ai.transform();
  glm::vec3 away = self.Position() - player->TargetPosition();
  away.y = 0.0f;
  float length = glm::length(away);
  glm::vec3 direction = length > 0.00001f ? away / length : glm::vec3(0.0f);
  glm::vec3 next = self.Position() + direction * currentStateEntitySpeed * ai.StepSeconds();
  // The game moves a fleeing creature, not the physics, so walls would not hold it: it keeps to its
  // zone instead, sliding along the zone's edge when cornered there (where the slime catches it).
  if (auto* zone = dynamic_cast<AIPatruleInZone*>(ai.AIPatrulLogic())) {
    const Sides& sides = zone->SidesCoords();
    const glm::vec3& here = self.Position();
    auto inside = [](float v, const std::pair<float, float>& range) { return v >= range.first && v <= range.second; };
    if (sides.x.first < sides.x.second && sides.z.first < sides.z.second && inside(here.x, sides.x) && inside(here.z, sides.z)) {
      next.x = std::clamp(next.x, sides.x.first, sides.x.second);
      next.z = std::clamp(next.z, sides.z.first, sides.z.second);
    }
  }
  self.SetPosition(next);
  if (length > 0.00001f) self.SetRotation(Transform::LookRotation(direction));
}

}  // namespace gloop
