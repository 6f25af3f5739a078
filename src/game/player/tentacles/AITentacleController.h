// An allied killer's single tentacle: it catches whichever enemy the ally's movement chooses, once
// that enemy is within reach.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/player/tentacles/IAllieTentacleOwner.h"
#include "game/player/tentacles/ITentacleController.h"

namespace gloop {

class AIController;
class IAllieMovement;
class ITentacleAlly;
class SlimeTentacleIK;

class AITentacleController : public Component, public ITentacleController, public IAllieTentacleOwner {
  GLOOP_COMPONENT(AITentacleController)
 public:
  static constexpr float kFollowSpeed = 20.0f;
  static constexpr float kGrabRange = 0.1f;
  static constexpr float kDissolveSpeed = 10.0f;
  static constexpr float kPullTime = 0.25f;

  void VisitFields(FieldVisitor& v) override;
  // Makes the tentacle and takes the ally's damage.
  void Awake() override;
  // The ally's controller may be attached after this component; it is looked up again here.
  void Start() override;
  void FixedUpdate() override;

  // The ally's movement picked `enemy` (or none): a tentacle that reaches for or holds another lets go.
  void SetTarget(AIController* enemy) override;
  AIController* CurrentTarget() const;
  SlimeTentacleIK* Tentacle() const;

  // ITentacleController.
  float GetFollowSpeed() override { return kFollowSpeed; }
  float GetGrabRange() override { return kGrabRange; }
  float GetDissolveSpeed() override { return kDissolveSpeed; }
  float GetCatchRadius() override { return catchRadius; }
  float GetAttackRate() override { return attackRate; }
  float GetDamage() override { return damage; }
  int32_t GetCritChance() override { return 0; }
  int32_t GetGroupAttackCount() override { return 0; }
  int32_t GetFreeTentaclesCount() override { return 0; }
  // Always its own tentacle, so an ally's grab is never empowered.
  SlimeTentacleIK* GetGroupEmpoweredTentacle() override { return Tentacle(); }
  void SetGroupEmpoweredTentacle(SlimeTentacleIK*) override {}
  Event<>& OnActiveTentacleChanged() override { return _onActiveTentacleChanged; }
  void InvokeActiveTentacleChanged() override {}
  float GetPullTime() override { return kPullTime; }
  Transform* GetMouthTransform() override;
  void TryOpenMouth() override {}
  void TryCloseMouth() override {}
  bool GetIsPlayer() override { return false; }
  void PlayKillParticles() override {}
  SlimeSoundController* GetSoundController() override { return soundController.Get(); }
  GameObject* GetOwnerObject() override { return &gameObject(); }

  // Authored on the killer.
  TemplateRef TentacleTemplate;
  ObjectRef tentacleParrent;
  Ref<SlimeSoundController> soundController;
  float attackRate = 0.025f;
  float catchRadius = 2.5f;
  // Replaced by the ally's damage property when it is found.
  float damage = 10.0f;

 private:
  void BindAllyDamage();
  void RefreshDamage();
  // Lets go of what the tentacle reaches for or holds; a pull under way is finished and eaten.
  void ReleaseHeld();

  Ref<SlimeTentacleIK> tentacle;
  Ref<AIController> currentTarget;
  Ref<ITentacleAlly> AllyController;
  // The killer's movement, which picks the enemy this tentacle is given.
  Ref<IAllieMovement> AllyMovement;
  bool _damageBound = false;
  std::vector<Connection> _onDamageLineChanged;
  Event<> _onActiveTentacleChanged;
};

}  // namespace gloop
