// The slime's hub: registers the slime, starts its statistics, tentacles and health, moves it on every
// physics step and lets the tentacles look for prey on every fifth.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/ads/rewards/ITimedRewardPlayer.h"
#include "game/enemies/IEnemyTarget.h"
#include "game/player/SlimeBodyController.h"
#include "game/progression/PlayerDataClassInGame.h"
#include "game/world/ICatchRadiusOwner.h"

namespace gloop {

class Animator;
class EntityHealth;
class IPlayerTentacleController;
class Rigidbody;
class SlimeHealthController;
class SlimeSoundController;

class SlimePlayerController : public Component, public IEnemyTarget, public ITimedRewardPlayer, public ICatchRadiusOwner {
  GLOOP_COMPONENT(SlimePlayerController)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Death, camera shows and adverts: no movement and no new catches; pulls under way are still eaten.
  void DisablePlayer() override;
  void EnablePlayer() override { isAlive = true; }
  float GetCargoValue() const override { return PlayerData.GetCargoValue(); }
  PlayerProperty* CatchRadiusProperty() const override { return PlayerData.CatchRadius.Get(); }
  float GetCatchRadius() const override { return PlayerData.GetCatchRadius(); }

  // What enemies read of the player.
  glm::vec3 Position() const;
  float CurrentHealth() const override;
  EntityHealth* GetEntityHealth() const;
  glm::vec3 TargetPosition() const override { return Position(); }
  bool IsImmortal() const override { return _isImmortal; }
  void SetImmortal(bool immortal) { _isImmortal = immortal; }
  EntityHealth* TargetHealth() const override { return GetEntityHealth(); }
  SlimeHealthController* GetHealthController() const { return healthController.Get(); }
  SlimeSoundController* GetSoundController() const { return soundController.Get(); }
  IPlayerTentacleController* GetTentacleController() const { return tentacleController.Get(); }
  Animator* HeadAnimator() const { return head_animator.Get(); }
  Animator* BodyAnimator() const { return body_animator.Get(); }
  Rigidbody* Body() const;

  // False: the body does not move and the tentacles look for no prey.
  bool isAlive = true;
  PlayerDataClassInGame PlayerData;
  SlimeBodyController bodyController;
  int32_t delayedUpdateTicks = 5;
  int32_t ticksElapsed = 0;

 private:
  // IsImmortal: while true enemies do not attack; the camera shows set it. Read through IsImmortal(),
  // the name the enemies' interface gives it.
  bool _isImmortal = false;
  Ref<Animator> head_animator;
  Ref<Animator> body_animator;
  // Companions found on the slime's object when it is created.
  Ref<IPlayerTentacleController> tentacleController;
  Ref<SlimeSoundController> soundController;
  Ref<SlimeHealthController> healthController;
  Ref<Rigidbody> _body;
};

}  // namespace gloop
