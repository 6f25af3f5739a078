/*
 * Wires the slime together and drives it. Awake publishes the slime in the game registry, looks up
 * its companion components and starts PlayerData, the tentacles and the health in that order.
 * FixedUpdate passes input and speed to bodyController and calls the tentacles at a slower rhythm,
 * both only while isAlive is true. The companions are optional, so each reference is tested before
 * use.
 */
#include "game/player/SlimePlayerController.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render_model/Animator.h"
#include "game/core/GameManager.h"
#include "game/health/EntityHealth.h"
#include "game/player/IPlayerTentacleController.h"
#include "game/player/SlimeHealthController.h"
#include "game/player/SlimeSoundController.h"
#include "game/resources/Cargo.h"
#include "engine/Handle.h"

namespace gloop {

namespace {
// Enemies that spawners made while the scene was starting are known by then.
constexpr float kFirstEnemyListDelay = 3.0f;
}  // namespace

void SlimePlayerController::VisitFields(FieldVisitor& v) {
  v("IsImmortal", _isImmortal);
  v("head_animator", head_animator);
  v("body_animator", body_animator);
  v("isAlive", isAlive);
  v("bodyController", bodyController);
  v("PlayerData", PlayerData);
  v("delayedUpdateTicks", delayedUpdateTicks);
  if (v.Dumping()) v("ticksElapsed", ticksElapsed);
}

void SlimePlayerController::Awake() {
  Engine& run = engine();
  GameRegistry& registry = GameManager::Registry(run);
  // Overrides a value read in through VisitFields before Awake.
  _isImmortal = false;
  registry.PlayerReference = ObjectRef{gameObject().Id()};
  registry.SlimePlayerController = RefTo<Component>(this);
  // The cargo's maximum load is this slime's cargo property, read at every addition.
  registry.PlayerCargo->SetMaxLoadSource([this] { return PlayerData.GetCargoValue(); });

  soundController = RefTo(gameObject().GetComponent<SlimeSoundController>());
  _body = RefTo(gameObject().GetComponent<Rigidbody>());
  // Has to come before the health controller's Init, which reads the hit points and the
  // regeneration property from PlayerData.
  PlayerData.Init(run);
  tentacleController = RefTo(gameObject().GetComponent<IPlayerTentacleController>());
  if (auto* tentacles = tentacleController.Get()) tentacles->Init(*this);
  // UpdateBody uses this pointer without a test, so it must be set before the first physics step.
  bodyController.playerController = this;
  healthController = RefTo(gameObject().GetComponent<SlimeHealthController>());
  if (auto* health = healthController.Get()) health->Init(*this);
  Invoke(kFirstEnemyListDelay, [this] {
    // Looked up again when the delay ends, because the tentacles may be gone by then.
    if (auto* tentacles = tentacleController.Get()) tentacles->OnRoomChange();
  });
}

void SlimePlayerController::FixedUpdate() {
  IPlayerTentacleController* tentacles = tentacleController.Get();
  if (isAlive)
    bodyController.UpdateBody(engine().GetInput(), PlayerData.GetSpeed(), Body(), BodyAnimator(),
                              tentacles ? tentacles->SpawnParrent() : nullptr);
  // The count also runs while the slime is dead. With 5 ticks the tentacles update on steps 5, 10
  // and 15; a value of 1 or less means every step.
  if (++ticksElapsed >= delayedUpdateTicks) {
    ticksElapsed = 0;
    if (isAlive && tentacles) tentacles->LocalUpdate();
  }
}

void SlimePlayerController::OnDestroy() {
  if (auto* tentacles = tentacleController.Get()) tentacles->Unsubscribe();
  GameRegistry& registry = GameManager::Registry(engine());
  // The load source captures this slime and must not outlive it. The id test leaves the source
  // alone when another slime has registered since.
  if (registry.SlimePlayerController.Id() == Id()) registry.PlayerCargo->SetMaxLoadSource(nullptr);
}

void SlimePlayerController::DisablePlayer() {
  isAlive = false;
  // Stopped here because UpdateBody, which brakes the body when the stick is at rest, is no longer
  // called once isAlive is false.
  if (Rigidbody* body = Body()) body->velocity = glm::vec3(0.0f);
  if (auto* tentacles = tentacleController.Get()) tentacles->ReleaseNotPulling();
}

glm::vec3 SlimePlayerController::Position() const { return transform().Position(); }

// Returns the controller's copy, which the health events keep up to date, and 0 without a health
// controller.
float SlimePlayerController::CurrentHealth() const {
  const SlimeHealthController* health = healthController.Get();
  return health ? health->currentHealth : 0.0f;
}

EntityHealth* SlimePlayerController::GetEntityHealth() const {
  const SlimeHealthController* health = healthController.Get();
  return health ? health->entityHealth.Get() : nullptr;
}

Rigidbody* SlimePlayerController::Body() const { return _body.Get(); }

}  // namespace gloop
