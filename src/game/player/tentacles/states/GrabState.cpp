/*
 * Holds the prey, follows it and hits it at the owner's attack rate until its health is used up,
 * then sends the prey to FallState and the tentacle to PullState. A lost prey or owner, or a prey
 * out of range, leads to ReleaseState instead. One grab at a time can claim the owner's empowered
 * slot; it multiplies its damage by a count that is refreshed through the owner's event, and gives
 * the slot back in EndState.
 */
#include "game/player/tentacles/states/GrabState.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Transform.h"
#include "engine/Engine.h"
#include "game/enemies/AIController.h"
#include "game/enemies/states/FallState.h"
#include "game/health/EntityHealth.h"
#include "game/player/tentacles/SlimeTentacleIK.h"
#include "game/player/tentacles/TentaclePrey.h"
#include "game/player/tentacles/states/PullState.h"
#include "game/player/tentacles/states/ReleaseState.h"

namespace gloop {

namespace {
// A crit doubles the hit that triggers it and this many after it.
constexpr int32_t kCritFollowUpHits = 9;
}  // namespace

void GrabState::EnterState(SlimeTentacleIK& tentacle) {
  TentacleState::EnterState(tentacle);
  ITentacleController* owner = tentacle.TentacleController();
  if (!owner) return;
  // So the first hit lands on the first step.
  _timer = owner->GetAttackRate();
  _critChance = float(owner->GetCritChance()) / 10.0f;
  if (!owner->GetGroupEmpoweredTentacle()) {
    _isEmpowered = true;
    _groupAttackUpgradeCount = owner->GetGroupAttackCount();
    owner->SetGroupEmpoweredTentacle(&tentacle);
    // The callback captures this state, so EndState has to drop the connection.
    _onActiveTentacleChanged = owner->OnActiveTentacleChanged().Subscribe([this] { RecalculateEmpower(); });
    RecalculateEmpower();
  }
  if (AIController* prey = tentacle.Target()) prey->EnterGrabbedState();
}

void GrabState::RecalculateEmpower() {
  ITentacleController* owner = controller->TentacleController();
  if (!owner) return;
  // The added 1 counts this tentacle itself. With an upgrade count of 3 and one free tentacle the
  // result is min(3, 2) = 2, so hits are doubled; with none free it is 1 and the multiplier stays
  // 1.
  int32_t standingBy = std::min(_groupAttackUpgradeCount, owner->GetFreeTentaclesCount() + 1);
  _empowerMultiplier = standingBy >= 2 ? float(standingBy) : 1.0f;
}

void GrabState::StateLogic() {
  AIController* prey = controller->Target();
  ITentacleController* owner = controller->TentacleController();
  if (!prey || !owner) {
    controller->SetState(MakeOwned<ReleaseState>());
    return;
  }
  controller->SetRadialPosition();
  controller->MoveTowardsScale(controller->CalculateScale());
  glm::vec3 centre = TargetBodyCenter(*prey);
  if (controller->checkRangeToRetract &&
      glm::distance(centre, controller->transform().Position()) >= owner->GetCatchRadius()) {
    prey->SetTargeted(false);
    prey->DisactivateBars();
    controller->SetState(MakeOwned<ReleaseState>());
    return;
  }
  controller->MoveFollowPointTowards(centre);
  if (Damage()) {
    prey->SetState(MakeOwned<FallState>());
    controller->SetState(MakeOwned<PullState>());
  }
}

bool GrabState::Damage() {
  AIController* prey = controller->Target();
  ITentacleController* owner = controller->TentacleController();
  EntityHealth* health = prey ? prey->Health() : nullptr;
  if (!health) return false;
  // Tested before hitting, so the hit that empties the health is noticed on the following step.
  if (health->Health <= 0.0f) return true;
  _timer += controller->engine().Time().DeltaTime();
  if (_timer < owner->GetAttackRate()) return false;
  // The surplus time is dropped. With a rate of 0.025 and 0.02 s steps, a hit lands on every
  // second step.
  _timer = 0.0f;
  // Multiplying by the attack rate turns the damage into a share per hit: 40 at 0.025 is 1 before
  // the other factors.
  float hit = owner->GetDamage() * _empowerMultiplier * owner->GetAttackRate() * CritFactor();
  health->decreaseHealth(hit, owner->GetOwnerObject());
  return false;
}

float GrabState::CritFactor() {
  // Without this exit a roll of 0 would still crit, since the comparison below includes equality.
  if (_critChance == 0.0f) return 1.0f;
  if (_critHitsRemaining > 0) {
    --_critHitsRemaining;
    return 2.0f;
  }
  int r = controller->engine().GetRandom().RangeInclusive(0, 100);
  if (_critChance >= float(r)) {
    _critHitsRemaining = kCritFollowUpHits;
    if (AIController* prey = controller->Target()) prey->PlayCritParticle();
    return 2.0f;
  }
  return 1.0f;
}

void GrabState::EndState() {
  // A grab that never claimed the slot must not clear it for the tentacle that did.
  if (!_isEmpowered) return;
  if (ITentacleController* owner = controller->TentacleController()) owner->SetGroupEmpoweredTentacle(nullptr);
  _onActiveTentacleChanged.Reset();
}

}  // namespace gloop
