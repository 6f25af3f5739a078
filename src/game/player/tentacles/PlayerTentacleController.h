// The slime's tentacles: makes them as the upgrade allows, keeps the current room's enemies and, on
// every fifth physics step, hands the nearest catchable prey to the nearest idle tentacle.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/player/IPlayerTentacleController.h"
#include "game/player/tentacles/ITentacleController.h"

namespace gloop {

class AIController;
class ParticleSystem;
class RadiusSpriteController;
class Room;
class SlimePlayerController;
class SlimeTentacleIK;

// Sits beside SlimePlayerController on the slime's object; the slime finds it through
// IPlayerTentacleController and calls Init when it is created.
class PlayerTentacleController : public Component, public IPlayerTentacleController, public ITentacleController {
  GLOOP_COMPONENT(PlayerTentacleController)
 public:
  // Seconds from the end of a grab to the mouth.
  static constexpr float kPullTime = 0.5f;

  void VisitFields(FieldVisitor& v) override;
  void OnDestroy() override;

  // IPlayerTentacleController.
  void Init(SlimePlayerController& player) override;
  // The prey search, while the slime is alive.
  void LocalUpdate() override;
  // Logs "Debug on room change" and takes the enemies of the active zone spawners, in list order.
  void OnRoomChange() override;
  void ReleaseNotPulling() override;
  void Unsubscribe() override;
  Transform* SpawnParrent() override;

  // ITentacleController.
  float GetFollowSpeed() override { return followSpeed; }
  float GetGrabRange() override { return grabRange; }
  float GetDissolveSpeed() override { return dissolveSpeed; }
  float GetCatchRadius() override;
  float GetAttackRate() override { return attackRate; }
  float GetDamage() override;
  int32_t GetCritChance() override;
  int32_t GetGroupAttackCount() override;
  int32_t GetFreeTentaclesCount() override;
  SlimeTentacleIK* GetGroupEmpoweredTentacle() override;
  void SetGroupEmpoweredTentacle(SlimeTentacleIK* tentacle) override;
  Event<>& OnActiveTentacleChanged() override { return _onActiveTentacleChanged; }
  void InvokeActiveTentacleChanged() override;
  float GetPullTime() override { return kPullTime; }
  Transform* GetMouthTransform() override;
  // "isMouthOpen" on the head's animation graph.
  void TryOpenMouth() override;
  // Only when no tentacle is in a state other than Retract or Idle.
  void TryCloseMouth() override;
  bool GetIsPlayer() override { return true; }
  void PlayKillParticles() override;
  SlimeSoundController* GetSoundController() override;
  GameObject* GetOwnerObject() override { return &gameObject(); }

  // Adds tentacles until there are as many as the tentacle upgrade allows; never removes any.
  void ChangeTentaclesCount();
  // The ring's target radius and scale follow the catch radius.
  void ChangeRadius();
  void PreySearch();

  // Every tentacle still alive, in creation order.
  std::vector<SlimeTentacleIK*> Tentacles() const;
  const std::vector<AIController*>& EnemiesInRange() const { return enemiesInRange; }
  const std::vector<AIController*>& ValidTargets() const { return validTargets; }
  // In range and in sight, but too heavy for the free cargo room, at the last search.
  const std::vector<Ref<AIController>>& EnemiesToFat() const { return enemiesToFatLastFrame; }

  // Authored on the slime.
  TemplateRef tentacleTemplate;
  ObjectRef spawnParrent;
  ObjectRef mouth;
  Ref<RadiusSpriteController> radiusSpriteController;
  float followSpeed = 12.0f;
  float grabRange = 0.2f;
  // Layers that block the line of sight, one bit per layer.
  uint32_t obstaclesMask = 0;
  Ref<ParticleSystem> killParticles;
  float attackRate = 0.025f;
  float dissolveSpeed = 10.0f;

  // The enemies of the current room's zone spawners, pooled ones included; refreshed by OnRoomChange.
  std::vector<Ref<AIController>> allEnemies;

 private:
  void AddTentacle();
  bool InSight(const AIController& enemy, float catchRadius);
  // The free tentacle whose tip is nearest to `enemy`; ties go to the earlier one.
  size_t NearestFreeTentacle(const AIController& enemy) const;
  void UpdateTooHeavyMarks();
  SlimePlayerController* Player() const { return playerController.Get(); }

  Ref<SlimePlayerController> playerController;
  std::vector<Ref<SlimeTentacleIK>> tentacles;
  Ref<SlimeTentacleIK> groupEmpoweredTentacle;
  // Scratch lists of one search, kept to spare allocations.
  std::vector<SlimeTentacleIK*> freeTentacles;
  std::vector<AIController*> enemiesInRange;
  std::vector<AIController*> validTargets;
  std::vector<Ref<AIController>> enemiesToFatThisFrame, enemiesToFatLastFrame;
  Event<> _onActiveTentacleChanged;
  Connection _onTentaclesAmountChanged, _onCatchRadiusChanged, _onBuildCompleted;
};

}  // namespace gloop
