/*
 * Runs an enemy's life: Init copies the kind's numbers, binds the components on the same object
 * and enters a walk, and FixedUpdate then steps the current state. States and reactions replace
 * one another through SetState and read the player, patrol and health back through the accessors.
 * The spawner's references must be set before Init, since a patrol may read the spawner there.
 * Panels are borrowed from pools and given back by the Disactivate calls.
 */
#include "game/enemies/AIController.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/Prefetch.h"
#include "engine/GameObject.h"
#include "engine/render_model/Animator.h"
#include "engine/render_model/ParticleSystem.h"
#include "game/core/Amount.h"
#include "game/enemies/AISpiralController.h"
#include "game/enemies/AIState.h"
#include "engine/Handle.h"
#include "game/enemies/EnemySO.h"
#include "game/enemies/IAIPatrolMovement.h"
#include "game/enemies/IAIReactionToPlayer.h"
#include "game/enemies/IEnemyPanels.h"
#include "game/enemies/IEnemySpawner.h"
#include "game/enemies/IEnemyTarget.h"
#include "game/enemies/states/AttackAIState.h"
#include "game/enemies/states/IdleAIState.h"
#include "game/enemies/states/RunAIState.h"
#include "game/enemies/states/WalkAIState.h"
#include "game/health/EntityHealth.h"
#include "game/progression/PlayerProperty.h"

namespace gloop {
namespace {

// Kept as a service of the engine, so quests and enemies meet at one event without a global
// variable.
struct AIControllerEvents {
  Event<std::string, bool, bool> OnShowHuntTarget;
};

}  // namespace

// Defaulted here and not in the header, because the state machine member owns an AIState, which is
// only forward-declared there.
AIController::AIController() = default;
AIController::~AIController() = default;

Event<std::string, bool, bool>& AIController::OnShowHuntTarget(Engine& engine) {
  return engine.Service<AIControllerEvents>().OnShowHuntTarget;
}

void AIController::VisitFields(FieldVisitor& v) {
  v("particleCrit", particleCrit);
  v("spiralTemplate", spiralTemplate);
  v("sightRange", sightRange);
  v("attackRange", attackRange);
  v("stopDistance", stopDistance);
  v("RewardMultiplierUpgrade", RewardMultiplierUpgrade);
  v("RewardMultiplierIncrease", RewardMultiplierIncrease);
  v("ExpMultiplier", ExpMultiplier);
  v("RewardDonateMultiplier", RewardDonateMultiplier);
  v("SlowRunEnemy", SlowRunEnemy);
  v("TargetObject", TargetObject);
  v("InfoPanel", InfoPanel);
  v("InfoPanelValuesAmount", InfoPanelValuesAmount);
  v("EnemyType", EnemyType);
  v("BodyData", BodyData);
  if (v.Dumping()) {
    // Runtime values, for state dumps; never read back.
    EnemyNumbers::VisitFields(v);
    v("isTargeted", isTargeted);
    v("IsInitialized", _isInitialized);
    int32_t state = int32_t(CurrentStateKind());
    v("currentState", state);
  }
}

void AIController::Awake() {
  GameObject& self = gameObject();
  Animator* animator = self.GetComponent<Animator>();
  humanAnimator = RefTo(animator);
  HealthSystem = RefTo(self.GetComponent<EntityHealth>());
  // Pooled enemies hear it too: the subscription lives as long as the component.
  _onShowHuntTarget = OnShowHuntTarget(engine()).Subscribe(
      [this](std::string key, bool state, bool any) { ControlQuestTargetObject(key, state, any); });
}

// Going through SetState ends the running state, so its EndState cleanup is not skipped when the
// enemy is switched off in the middle of an attack or a flight.
void AIController::OnDisable() { SetState(MakeOwned<IdleAIState>()); }

// A tick reads the state, the patrol and the player's distance: a crowd's are asked for while the
// creatures before it tick.
void AIController::PrefetchForStep() const {
  // i is 2 exactly when the next FixedUpdate will step the state, so the steps in between, and
  // enemies before Init, ask for nothing.
  if (i != 2 || !_isInitialized) return;
  PrefetchLine(currentState.Current());
  PrefetchLine(&gameObject());
  PrefetchLine(&sightRange);
  PrefetchLine(&player);
  _patrol.Prefetch();
  _reaction.Prefetch();
}

// From 0, the first two calls raise i to 2; the third resets it, steps the state and leaves it at
// 1. Steps therefore fall on calls 3, 5, 7 and so on. The count also runs before Init, so the
// first tick can come on the very next physics step.
void AIController::FixedUpdate() {
  if (i == 2) {
    i = 0;
    if (_isInitialized) currentState.Step();
  }
  ++i;
}

void AIController::Init(EnemySO& kind) {
  EnemyData = &kind;
  isTargeted = false;
  // Assigns only the EnemyNumbers part, so fields authored on the template, such as sightRange,
  // keep their values. It must stay ahead of the health setup below, which uses MaxHealth.
  static_cast<EnemyNumbers&>(*this) = kind;

  GameObject& self = gameObject();
  // Components added after Awake (tests, code-built enemies) are found here too.
  if (!humanAnimator) humanAnimator = RefTo(self.GetComponent<Animator>());
  if (!HealthSystem) HealthSystem = RefTo(self.GetComponent<EntityHealth>());
  _patrol = RefTo(self.GetComponent<IAIPatrolMovement>());
  // The zone patrol takes its rectangle from Spawner() during this call; a spawner set later would
  // not be noticed.
  if (IAIPatrolMovement* patrol = _patrol.Get()) patrol->Init(*this);
  _reaction = RefTo(self.GetComponent<IAIReactionToPlayer>());
  if (IAIReactionToPlayer* reaction = _reaction.Get()) reaction->Init(*this);

  if (EntityHealth* health = HealthSystem.Get()) health->Init(MaxHealth);

  // Cleared first, so that an enemy without a template, or one whose Instantiate fails, does not
  // keep the spiral of an earlier Init.
  spiralController = {};
  if (!spiralTemplate.IsNull()) {
    if (GameObject* spiral = engine().Instantiate(spiralTemplate, &self)) {
      spiral->transform().SetPosition(transform().Position());
      spiral->transform().SetRotation(transform().Rotation());
      spiralController = RefTo(spiral->GetComponent<AISpiralController>());
      if (AISpiralController* s = spiralController.Get()) s->Init(*this);
    }
  }

  // Set only once the patrol, reaction, health and spiral are bound, because from here on
  // FixedUpdate steps the state.
  _isInitialized = true;
  SetState(MakeOwned<WalkAIState>(false));
}

void AIController::SetState(Owned<AIState> state) {
  currentState.Switch(*this, std::move(state));
}

void AIController::EnterGrabbedState() {
  IAIReactionToPlayer* reaction = AIReactionToPlayerLogic();
  // This asks which state the reaction leads to, not which one is running: a chasing enemy is left
  // as it is even while it still walks. An enemy without a reaction flees.
  if (reaction && reaction->GetStateKind() == EntityStateEnum::Attack) return;
  SetState(MakeOwned<RunAIState>());
}

void AIController::SetTargeted(bool state) {
  isTargeted = state;
  if (AISpiralController* spiral = spiralController.Get()) spiral->ToggleAnimator(state);
  // There is no test for a change, so clearing a flag that is already clear heals as well.
  if (!state)
    if (EntityHealth* health = HealthSystem.Get()) health->RegenerateHealth();
}

int32_t AIController::GetWeight() const {
  float floored = std::floor(Weight);
  // The test is written as a negated range so that NaN, which fails both comparisons, takes the
  // fallback too. The upper bound is exclusive because 2147483648 no longer fits; -2.5 floors to
  // -3.
  if (!(floored >= -2147483648.0f && floored < 2147483648.0f)) return std::numeric_limits<int32_t>::min();
  return int32_t(floored);
}

float AIController::PropertyValue(const AssetRef<PlayerProperty>& property) const {
  // An unset property counts as 0, which leaves the experience formula at a factor of 1.
  return property ? property->GetPropertyValue(false) : 0.0f;
}

std::vector<Transaction> AIController::GetEnemyTransactionsWithMultiplicators() const {
  uint64_t u = BonusFactor(PropertyValue(RewardMultiplierUpgrade));
  uint64_t r = BonusFactor(PropertyValue(RewardMultiplierIncrease));
  uint64_t d = BonusFactor(PropertyValue(RewardDonateMultiplier));
  std::vector<Transaction> out;
  out.reserve(Transactions.size());
  // Lines keep their order and type. Factors of 2, 3 and 1 turn a value of 150 into 900.
  for (const Transaction& t : Transactions)
    out.emplace_back(t.Type, SaturatingMul(SaturatingMul(SaturatingMul(t.Value, u), r), d));
  return out;
}

uint64_t AIController::GetExpirianceWithMultiplicators() const {
  // The property is a percentage on top of the base: ExpGain 3 with 50 gives 4.5, which rounds to
  // the even 4.
  float amount = ExpGain * (PropertyValue(ExpMultiplier) / 100.0f + 1.0f);
  return AmountFromDouble(double(std::nearbyint(amount)));
}

std::string AIController::HealthPercentText(float health, float maxHealth) {
  // The ceiling keeps a barely living enemy above zero: 1 of 300 is 0.33 and shows as 1%.
  float percent = std::ceil(health * 100.0f / maxHealth);
  // An empty maximum has no share to show; the bar reads 0% rather than a garbage number.
  if (!std::isfinite(percent)) percent = 0.0f;
  // As a float this limit is 2147483648, one past int32_t, which is why the text is made from an
  // int64_t.
  if (percent > 2147483647.0f) percent = 2147483647.0f;
  if (percent < -2147483648.0f) percent = -2147483648.0f;
  return std::to_string(int64_t(percent)) + "%";
}

void AIController::ActivateBars() {
  IEnemyPanelsHandler* pool = PanelPoolHandler.Get();
  if (!pool) return;
  // A second call while bars are shown reuses the panel held, so no pooled panel is lost as "in use".
  IPanelsInfoController* panel = _panelsInfoController ? _panelsInfoController : pool->GetPanel();
  if (!panel) return;
  _panelsInfoController = panel;
  panel->ActivatePanel(gameObject(), GetEnemyTransactionsWithMultiplicators());
  HealthBarSlider = RefTo(panel->ImagePanel());
  HealthBarText = RefTo(panel->TextPanel());
  // Comes last because it writes through the bar and text bound just above, so the panel starts
  // with this enemy's health.
  SetSliderHealth();
}

void AIController::SetSliderHealth() {
  EntityHealth* health = HealthSystem.Get();
  // An enemy without a health component shows an empty bar.
  float current = health ? health->getHealth() : 0.0f;
  if (IDrawPanelOnEnemy* bar = HealthBarSlider.Get()) {
    bar->SetHealthBarMax(MaxHealth);
    bar->SetHealthBarValue(current);
  }
  if (IDrawPanelOnEnemy* text = HealthBarText.Get()) text->SetHealthText(HealthPercentText(current, MaxHealth));
}

void AIController::DisactivateBars() {
  // The panel goes back to its pool once: a later call must not hide a panel another enemy took since.
  if (_panelsInfoController && PanelPoolHandler.Get()) _panelsInfoController->DiactivatePanel();
  _panelsInfoController = nullptr;
  HealthBarSlider = {};
}

void AIController::ActivateEffectsPanel() {
  // While a panel is held, a second call does nothing, unlike ActivateBars, which fills its panel
  // again.
  if (_panelEffectInfo.Get()) return;
  IEnemyPanelsEffectHandler* pool = PanelsEffectUIPool.Get();
  if (!pool) return;
  IEnemyEffectUIHandler* panel = pool->GetPanel();
  if (!panel) return;
  _panelEffectInfo = RefTo(panel);
  panel->ActivatePanel(gameObject());
  panel->PlayOutOfSpace();
}

void AIController::DisactivateEffectsPanel() {
  if (IEnemyEffectUIHandler* panel = _panelEffectInfo.Get()) panel->DiactivatePanel();
  // Letting go of the panel is what allows the next ActivateEffectsPanel to take one from the
  // pool.
  _panelEffectInfo = {};
}

void AIController::PlayCritParticle() {
  if (ParticleSystem* particles = particleCrit.Get()) particles->Play();
}

void AIController::RegenerateHealth() {
  if (EntityHealth* health = HealthSystem.Get()) health->RegenerateHealth();
}

void AIController::AnimatorSetBool(const std::string& key, bool value) {
  if (Animator* animator = humanAnimator.Get()) animator->SetBool(key, value);
  if (AISpiralController* spiral = spiralController.Get())
    if (Animator* animator = spiral->spiralAnimator.Get()) animator->SetBool(key, value);
}

void AIController::ControlQuestTargetObject(const std::string& enemyTypeKey, bool state, bool AnyEnemy) {
  // Before Init there is no EnemyData, so such an enemy answers only to events raised with
  // AnyEnemy.
  bool kindMatches = EnemyData && EnemyData->Key == enemyTypeKey;
  if (!kindMatches && !AnyEnemy) return;
  if (GameObject* marker = TargetObject.Get(scene())) marker->SetActive(state);
}

EntityStateEnum AIController::CurrentStateKind() const {
  // Before the first SetState there is no current state, and that reads as Idle.
  return currentState.Current() ? currentState.Current()->GetState() : EntityStateEnum::Idle;
}

IAIPatrolMovement* AIController::AIPatrulLogic() const { return _patrol.Get(); }
IAIReactionToPlayer* AIController::AIReactionToPlayerLogic() const { return _reaction.Get(); }
IEnemyTarget* AIController::Player() const { return player.Get(); }
IEnemySpawner* AIController::Spawner() const { return spawner.Get(); }
EntityHealth* AIController::Health() const { return HealthSystem.Get(); }
AISpiralController* AIController::SpiralController() const { return spiralController.Get(); }

float AIController::DistanceToPlayer() const {
  IEnemyTarget* target = player.Get();
  // Infinity makes a test such as distance < range fail, so callers need no separate check for a
  // missing player.
  if (!target) return std::numeric_limits<float>::infinity();
  return glm::distance(target->TargetPosition(), transform().Position());
}

// The length of one physics step, while AI ticks come two steps apart.
float AIController::StepSeconds() const { return engine().Time().FixedDeltaTime(); }

}  // namespace gloop
