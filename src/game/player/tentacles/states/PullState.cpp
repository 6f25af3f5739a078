/*
 * Carries the prey from where the grab ended to the owner's mouth, then triggers its death and
 * retracts the tentacle. EnterState records the starting position and scale, and Step computes
 * each pose from those and the elapsed time, so the path follows a moving mouth without building
 * up error. Step and Eat report trouble as a PullFailure, which StateLogic turns into a log line
 * and a switch to ReleaseState.
 */
#include "game/player/tentacles/states/PullState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GameRegistry.h"
#include "game/enemies/AIController.h"
#include "game/health/EntityHealth.h"
#include "game/player/SlimeSoundController.h"
#include "game/player/tentacles/IEnemyXPPanels.h"
#include "game/player/tentacles/SlimeTentacleIK.h"
#include "game/player/tentacles/TentaclePrey.h"
#include "game/player/tentacles/states/ReleaseState.h"
#include "game/player/tentacles/states/RetractState.h"

namespace gloop {

namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// Points closer than 1e-5 give zero instead of a division by almost nothing; SafeLookRotation
// accepts that as a missing up vector.
glm::vec3 DirectionOrZero(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 gap = to - from;
  float length = glm::length(gap);
  return length > 1e-5f ? gap / length : glm::vec3(0.0f);
}

// A look rotation that stays a rotation for degenerate input: no forward gives none, no up the default.
glm::quat SafeLookRotation(const glm::vec3& forward, const glm::vec3& up) {
  if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (glm::dot(up, up) < 1e-12f) return Transform::LookRotation(forward);
  return Transform::LookRotation(forward, up);
}

}  // namespace

void PullState::EnterState(SlimeTentacleIK& tentacle) {
  TentacleState::EnterState(tentacle);
  AIController* prey = tentacle.Target();
  ITentacleController* owner = tentacle.TentacleController();
  // Leaving here keeps the target id unset, so the first Step reports a failure and the tentacle
  // is released.
  if (!prey || !owner) return;
  _targetId = prey->Id();
  Transform& body = prey->transform();
  _startingTargetScale = body.LocalScale();
  _startingPos = body.Position();
  _linearPoint = _startingPos;

  prey->DisactivateBars();
  GameRegistry& registry = GameManager::Registry(tentacle.engine());
  if (auto* labels = dynamic_cast<IEnemyXPPanelsHandler*>(registry.EnemyXPPanelsHandler.Get()))
    if (IEnemyXPPanel* label = labels->GetPanel()) label->Initialize(prey->GetExpirianceWithMultiplicators(), prey->gameObject());
  owner->TryOpenMouth();
  if (Transform* mouth = owner->GetMouthTransform())
    body.SetRotation(SafeLookRotation(kWorldUp, DirectionOrZero(mouth->Position(), body.Position())));
}

void PullState::StateLogic() {
  PullFailure failure = Step();
  // A successful Eat also returns no message, having already switched to Retract, so it must not
  // reach the release below.
  if (!failure.message) return;
  // The flag silences just the log; the release happens either way.
  if (controller->showDebugLogs)
    Log::Error("State: " + std::string(TentacleStateName(GetState())) + ". PullError. " + failure.message +
               " PullState " + failure.stackTrace);
  controller->SetState(MakeOwned<ReleaseState>());
}

PullState::PullFailure PullState::Step() {
  auto* prey = dynamic_cast<AIController*>(controller->scene().Resolve(_targetId));
  // The prey must both still exist and still be this tentacle's target.
  if (!prey || controller->Target() != prey) return {"The pulled enemy no longer exists.", "at PullState.Step"};
  ITentacleController* owner = controller->TentacleController();
  if (!owner) return {"The tentacle has no owner.", "at PullState.Step"};
  Transform* mouth = owner->GetMouthTransform();
  if (!mouth) return {"The owner has no mouth.", "at PullState.Step"};

  controller->SetRadialPosition();
  controller->MoveTowardsScale(controller->CalculateScale());
  _timeElapsed += controller->engine().Time().DeltaTime();
  _proportion = _timeElapsed / owner->GetPullTime();
  if (_timeElapsed > owner->GetPullTime()) return Eat();
  float p = std::clamp(_proportion, 0.0f, 1.0f);
  glm::vec3 mouthAt = mouth->Position();
  _linearPoint = _startingPos + (mouthAt - _startingPos) * p;
  // Climbs evenly from 0 to 1 at the halfway point and falls back to 0. At a proportion of 0.25 it
  // is 0.5, which lifts the prey 1 unit with a height of 2.
  float rise = (0.5f - std::abs(_proportion - 0.5f)) * 2.0f;
  Transform& body = prey->transform();
  body.SetPosition(_linearPoint + kWorldUp * parabolaHeight * rise);
  glm::quat heading = SafeLookRotation(mouthAt - _startingPos, kWorldUp);
  // The tilt runs from -90 degrees at the start through 0 halfway to 90 at the mouth.
  glm::quat tumble = glm::angleAxis(glm::radians(_proportion * 180.0f - 90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  body.SetRotation(heading * tumble);
  // Shrinking stops at a proportion of 0.6, where 1 - 0.6 meets the 0.4 minimum.
  body.SetLocalScale(_startingTargetScale * std::max(1.0f - _proportion, minScale));

  Transform* feet = TargetFeetPoint(*prey);
  if (!feet) return {"The pulled enemy has no feet point.", "at PullState.Step"};
  if (Transform* follow = controller->FollowPoint()) follow->SetPosition(feet->Position());
  return {};
}

PullState::PullFailure PullState::Eat() {
  AIController* prey = controller->Target();
  ITentacleController* owner = controller->TentacleController();
  EntityHealth* health = prey->Health();
  EntityHealthEventSystem* events = health ? health->EventSystem() : nullptr;
  // Checked before anything is changed, so a failure leaves the target in place for the state that
  // follows.
  if (!events) return {"The pulled enemy has no health events.", "at PullState.Eat"};
  // Everything the kill is worth (loot, experience, the return to the pool) happens here.
  events->triggerOnDeath(owner->GetIsPlayer());
  SlimeTentacleIK& tentacle = *controller;
  // The target is let go before the switch, so RetractState starts without a prey.
  tentacle.ClearTarget();
  tentacle.SetState(MakeOwned<RetractState>());
  owner->PlayKillParticles();
  if (SlimeSoundController* sounds = owner->GetSoundController()) sounds->PlayKillSound();
  // The pooled enemy must look normal when it is spawned again.
  prey->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // This member is read after the switch, which relies on the tentacle keeping the replaced state
  // alive until its step returns.
  prey->transform().SetLocalScale(_startingTargetScale);
  return {};
}

}  // namespace gloop
