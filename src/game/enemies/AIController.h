// An enemy: its kind's numbers, its AI state machine on the physics clock, its attack on the player,
// and what the tentacles and allies ask of it (targeted flag, weight, yield, experience, panels).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/StateMachine.h"
#include "game/core/Transaction.h"
#include "game/enemies/EnemyBodyData.h"
#include "game/enemies/EnemyNumbers.h"
#include "game/enemies/EntityStateEnum.h"

namespace gloop {

class AISpiralController;
class AIState;
class Animator;
class EnemySO;
class EntityHealth;
class IAIPatrolMovement;
class IAIReactionToPlayer;
class IDrawPanelOnEnemy;
class IEnemyEffectUIHandler;
class IEnemyPanelsEffectHandler;
class IEnemyPanelsHandler;
class IEnemySpawner;
class IEnemyTarget;
class IPanelsInfoController;
class ParticleSystem;
class PlayerProperty;

// The kind's numbers are copied in by Init; the spawner hands the yield (Transactions) over before.
class AIController : public Component, public EnemyNumbers {
  GLOOP_COMPONENT(AIController)
  // What every fixed step and AI tick read, declared first so that they share a line or two with
  // the kind's numbers: a crowd steps thousands of these.
  int32_t i = 0;
  bool _isInitialized = false;
  bool isTargeted = false;
  StateMachine<AIState, AIController> currentState;
  Ref<IAIPatrolMovement> _patrol;
  Ref<IAIReactionToPlayer> _reaction;

 public:
  AIController();
  ~AIController() override;

  // Raised by the kill and hunt quests: (enemyTypeKey, state, AnyEnemy). Shared by every enemy of
  // the run, pooled ones included.
  static Event<std::string, bool, bool>& OnShowHuntTarget(Engine& engine);

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override;
  void PrefetchForStep() const override;
  // The AI tick: the state logic runs on every second physics step, from the third on.
  void FixedUpdate() override;

  // Once per enemy, after the spawner has given it its references and yield.
  void Init(EnemySO& kind);
  // Ends the current state, then enters `state`. The old state stays alive until its own call
  // returns, so a state may hand over and go on with the rest of its tick.
  void SetState(Owned<AIState> state);
  // A tentacle grabbed the enemy: it flees, unless its reaction is to attack.
  void EnterGrabbedState();
  // Also toggles the spiral's animation; clearing it restores full health.
  void SetTargeted(bool state);
  bool GetIsTargeted() const { return isTargeted; }
  // Weight rounded down; a value with no whole number gives the smallest one.
  int32_t GetWeight() const;
  // The yield with the player's reward multipliers, each a whole factor (halves to even).
  std::vector<Transaction> GetEnemyTransactionsWithMultiplicators() const;
  // ExpGain with the player's experience multiplier, to the nearest whole number (halves to even).
  uint64_t GetExpirianceWithMultiplicators() const;
  void ActivateBars();
  void DisactivateBars();
  void SetSliderHealth();
  void ActivateEffectsPanel();
  void DisactivateEffectsPanel();
  void PlayCritParticle();
  void RegenerateHealth();
  // Sets the named bool on the body's and the spiral's animation graphs.
  void AnimatorSetBool(const std::string& key, bool value);
  void ControlQuestTargetObject(const std::string& enemyTypeKey, bool state, bool AnyEnemy);

  // "57%": ceiling of health * 100 / maximum; the bars show it.
  static std::string HealthPercentText(float health, float maxHealth);

  // What the states read.
  AIState* CurrentState() const { return currentState.Current(); }
  EntityStateEnum CurrentStateKind() const;
  IAIPatrolMovement* AIPatrulLogic() const;
  IAIReactionToPlayer* AIReactionToPlayerLogic() const;
  IEnemyTarget* Player() const;
  IEnemySpawner* Spawner() const;
  EntityHealth* Health() const;
  AISpiralController* SpiralController() const;
  // 3D distance to the player; infinite while there is none.
  float DistanceToPlayer() const;
  float StepSeconds() const;
  float PropertyValue(const AssetRef<PlayerProperty>& property) const;
  bool IsInitialized() const { return _isInitialized; }

  // Authored on the template.
  Ref<ParticleSystem> particleCrit;
  TemplateRef spiralTemplate;
  float sightRange = 10.0f;
  float attackRange = 2.0f;
  // Kept for the designers; nothing reads it.
  float stopDistance = 1.0f;
  AssetRef<PlayerProperty> RewardMultiplierUpgrade, RewardMultiplierIncrease, ExpMultiplier, RewardDonateMultiplier,
      SlowRunEnemy;
  // The hunt marker above the enemy.
  ObjectRef TargetObject;
  // Fixed panels: authored, or made by the room spawner. The death handler hides InfoPanel.
  Ref<IDrawPanelOnEnemy> InfoPanel, InfoPanelValuesAmount;
  gloop::EnemyType EnemyType = gloop::EnemyType::Scientist;
  EnemyBodyData BodyData;

  // Given by the spawner.
  Ref<IEnemyTarget> player;
  Ref<IEnemySpawner> spawner;
  Ref<IEnemyPanelsHandler> PanelPoolHandler;
  Ref<IEnemyPanelsEffectHandler> PanelsEffectUIPool;

  // The health bar and text of the panel in use; none while no bars are shown.
  Ref<IDrawPanelOnEnemy> HealthBarSlider, HealthBarText;

  EnemySO* EnemyData = nullptr;

 private:
  Ref<Animator> humanAnimator;
  Ref<EntityHealth> HealthSystem;
  Ref<AISpiralController> spiralController;
  IPanelsInfoController* _panelsInfoController = nullptr;
  Ref<IEnemyEffectUIHandler> _panelEffectInfo;
  Connection _onShowHuntTarget;
};

}  // namespace gloop
