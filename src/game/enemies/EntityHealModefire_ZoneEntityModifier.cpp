/*
 * Sits on an enemy as a health modifier: it passes damage and healing through unchanged, using
 * each as a cue to redraw the floating bar, and settles the rewards when the enemy dies. Init must
 * run first, as it stores the health, finds the AIController and subscribes Die to the death
 * event. Die needs both a zone and a controller.
 */
#include "game/enemies/EntityHealModefire_ZoneEntityModifier.h"

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/ads/HapticHandler.h"
#include "game/core/GameManager.h"
#include "game/enemies/AIController.h"
#include "engine/Handle.h"
#include "game/enemies/EnemySO.h"
#include "game/enemies/IEnemyPanels.h"
#include "game/enemies/IEnemySpawner.h"
#include "game/health/EntityHealth.h"
#include "game/persistence/SavedKeys.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/ProgressionContext.h"
#include "game/resources/Cargo.h"
#include "game/resources/InventoryData.h"

namespace gloop {
namespace {

// Held as an engine service, so listeners and raisers share one pair of events per Engine.
struct ZoneEntityEvents {
  Event<std::string> EnemyGlobalDie;
  Event<> FirstEnemyKillForTutorial;
};

// The cargo takes whole weight units; the fraction is dropped, as the tentacles' room check does.
int32_t WholeWeight(float weight) {
  float truncated = std::trunc(weight);
  // The negated test also catches NaN, which fails both comparisons. So 2.9 gives 2, while NaN or
  // 3e9 gives the largest int32, making an unusable weight count as too heavy instead of
  // overflowing the cast.
  if (!(truncated >= -2147483648.0f && truncated < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
  return int32_t(truncated);
}

}  // namespace

Event<std::string>& EntityHealModefire_ZoneEntityModifier::EnemyGlobalDie(Engine& engine) {
  return engine.Service<ZoneEntityEvents>().EnemyGlobalDie;
}

Event<>& EntityHealModefire_ZoneEntityModifier::FirstEnemyKillForTutorial(Engine& engine) {
  return engine.Service<ZoneEntityEvents>().FirstEnemyKillForTutorial;
}

void EntityHealModefire_ZoneEntityModifier::Init(EntityHealth& parrent) {
  _parrent = &parrent;
  if (EntityHealthEventSystem* events = parrent.EventSystem())
    _onDead = events->OnDead.Subscribe([this](bool isPlayer) { Die(isPlayer); });
  _parrentController = RefTo(gameObject().GetComponent<AIController>());
}

float EntityHealModefire_ZoneEntityModifier::ProcessDamage(float inDamage, GameObject*) {
  RefreshHealthBar();
  return inDamage;
}

float EntityHealModefire_ZoneEntityModifier::ProcessHeal(float healAmount) {
  RefreshHealthBar();
  return healAmount;
}

void EntityHealModefire_ZoneEntityModifier::RefreshHealthBar() {
  AIController* controller = _parrentController.Get();
  if (!controller || !_parrent) return;
  // The bar gates the text as well: without a bar, neither is updated.
  IDrawPanelOnEnemy* bar = controller->HealthBarSlider.Get();
  if (!bar) return;
  bar->SetHealthBarValue(_parrent->getHealth());
  if (IDrawPanelOnEnemy* text = controller->HealthBarText.Get())
    text->SetHealthText(AIController::HealthPercentText(_parrent->getHealth(), controller->MaxHealth));
}

void EntityHealModefire_ZoneEntityModifier::Die(bool isPlayer) {
  IEnemySpawner* zone = ZoneSpawner.Get();
  // Without a zone the whole payout is skipped, including experience and the global kill event.
  if (!zone) return;
  AIController* controller = _parrentController.Get();
  if (!controller) {
    Log::Warning("'" + gameObject().Name() + "' died without an AIController; its zone pays nothing");
    return;
  }
  Engine& run = engine();
  GameRegistry& registry = GameManager::Registry(run);
  float increase = controller->PropertyValue(controller->RewardMultiplierIncrease);
  float upgrade = controller->PropertyValue(controller->RewardMultiplierUpgrade);
  float donate = controller->PropertyValue(controller->RewardDonateMultiplier);
  // Both branches pass the same yield and multipliers; only the cargo also takes a weight.
  if (isPlayer) {
    registry.PlayerCargo->AddValueToCargo(controller->Transactions, WholeWeight(controller->Weight), increase, upgrade,
                                          donate);
    // Nothing here stores the key, so the event is raised on every kill by the slime until other
    // code does.
    if (!run.Store().HasKey(SavedKeys::TutorialKill)) FirstEnemyKillForTutorial(run).Raise();
  } else {
    registry.PlayerInventoryData->Add(controller->Transactions, increase, upgrade, donate);
  }
  // The controller is still read below for its panel, experience and Key, so handing the enemy
  // back must not destroy it at once.
  zone->DeleteFromList(*controller);
  if (GameObject* panel = ObjectOf(controller->InfoPanel)) panel->SetActive(false);
  ExperienceSystem(run).AddExpirience(controller->GetExpirianceWithMultiplicators());
  if (isPlayer) HapticHandler::OnEnemyDie(run);
  // An enemy with no EnemyData still raises the event, with an empty key.
  EnemyGlobalDie(run).Raise(controller->EnemyData ? controller->EnemyData->Key : std::string());
}

}  // namespace gloop
