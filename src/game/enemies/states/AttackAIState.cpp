/*
 * Each tick either gives up to idle, waits, chases or attacks, depending on the distance to the
 * player and whether the player can be hurt.
 */
#include "game/enemies/states/AttackAIState.h"

#include "engine/Transform.h"
#include "game/enemies/EnemyMotion.h"
#include "game/enemies/IEnemyTarget.h"
#include "game/enemies/states/IdleAIState.h"
#include "game/enemies/states/StateAnimation.h"
#include "game/health/EntityHealth.h"

namespace gloop {

void AttackAIState::EnterState(AIController& ai) {
  AIState::EnterState(ai);
  SetStateFlags(ai, false, false, false, false);
}

void AttackAIState::StateLogic() {
  AIController& ai = *AI;
  float distance = ai.DistanceToPlayer();
  if (distance >= ai.sightRange) {
    ai.SetState(MakeOwned<IdleAIState>());
    return;
  }
  IEnemyTarget* player = ai.Player();
  // Leaving here also holds the attack timer, so time spent facing a dead or immortal player does
  // not count toward the next hit.
  if (!player || !(player->CurrentHealth() > 0.0f) || player->IsImmortal()) return;

  Transform& self = ai.transform();
  if (distance > ai.attackRange) {
    glm::vec3 target = player->TargetPosition();
    // Keeping the enemy's own height makes it move and turn level.
    target.y = self.Position().y;
    self.SetPosition(MoveTowards(self.Position(), target, ai.Speed * ai.StepSeconds()));
    self.LookAt(target);
    return;
  }
  _timer += ai.StepSeconds();
  ai.AnimatorSetBool("isAttacking", true);
  if (_timer >= _attackTimer) {
    if (EntityHealth* health = player->TargetHealth()) health->processDamageToHealth(ai.Damage, &ai.gameObject());
    // Any excess is dropped: with 0.3-second steps the hit lands on the seventh, at 2.1, and
    // counting restarts from 0.
    _timer = 0.0f;
  }
}

}  // namespace gloop
