/*
 * Keeps the evolution stage and the running purchase count, saves both in the key-value store, and
 * shows or hides the cover over the current evolution item. Init loads the saved numbers and
 * destroys the earlier item's cover, so a new cover is handed to SetDeactivatePanel after it.
 * Purchases arrive through IncrementUpgrade and stage changes through Upgrade, and each raises its
 * own event for listeners.
 */
#include "game/progression/PlayerEvolution.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace gloop {

void PlayerEvolution::VisitFields(FieldVisitor& v) {
  v("Name", Name);
  v("Description", Description);
  v("KeyForLevelEvo", KeyForLevelEvo);
  v("KeyForUpgradesEvo", KeyForUpgradesEvo);
  v("Level", Level);
  v("damageMultiplier", damageMultiplier);
  v("UpgradesToLevelUp", UpgradesToLevelUp);
  v("CurrentUpgrades", CurrentUpgrades);
  v("NeededUpgradesByLevel", NeededUpgradesByLevel);
  v("PathsToNewObjects", PathsToNewObjects);
  v("Orders", Orders);
}

GameObject* PlayerEvolution::Cover(Engine& engine) const { return DeactivatePanel.Get(engine.GetScene()); }

int32_t PlayerEvolution::NeededAt(int32_t stage) const {
  if (stage >= 0 && size_t(stage) < NeededUpgradesByLevel.size()) return NeededUpgradesByLevel[size_t(stage)];
  Log::Warning("Evolution '" + Id() + "' has no purchase count for stage " + std::to_string(stage));
  return UpgradesToLevelUp;
}

Order PlayerEvolution::CurrentOrder() const {
  return Level >= 0 && size_t(Level) < Orders.size() ? Orders[size_t(Level)] : Order{};
}

// A missing key is written as 0 and returns 0, whatever value was authored. A stored value outside
// lowest to highest is left in the store and the caller gets current back, as when the level key
// holds 7 with a highest of 5.
int32_t PlayerEvolution::LoadInt(Engine& engine, const std::string& key, int32_t current, int32_t lowest, int32_t highest) {
  KeyValueStore& store = engine.Store();
  if (!store.HasKey(key)) {
    store.SetInt(key, 0);
    return 0;
  }
  int32_t stored = store.GetInt(key, current);
  if (stored < lowest || stored > highest) {
    Log::Warning("Evolution key " + KeyForLog(key) + " holds a damaged value; keeping " + std::to_string(current));
    return current;
  }
  return stored;
}

void PlayerEvolution::Init(Engine& engine) {
  Level = LoadInt(engine, KeyForLevelEvo, Level, 0, _maxEvolutionUpgrade);
  CurrentUpgrades = LoadInt(engine, KeyForUpgradesEvo, CurrentUpgrades, 0, std::numeric_limits<int32_t>::max());
  // Comes after Level is loaded, because the stage picks the threshold.
  UpgradesToLevelUp = NeededAt(Level);
  if (GameObject* old = Cover(engine)) engine.GetScene().Destroy(*old);
  DeactivatePanel = {};
}

void PlayerEvolution::SetDeactivatePanel(Engine& engine, GameObject* cover) {
  DeactivatePanel = cover ? ObjectRef{cover->Id()} : ObjectRef{};
  if (!cover) return;
  if (IsMaxStage())
    engine.GetScene().Destroy(*cover);
  else if (ThresholdReached())
    cover->SetActive(false);
}

void PlayerEvolution::IncrementUpgrade(Engine& engine) {
  if (CurrentUpgrades < std::numeric_limits<int32_t>::max()) ++CurrentUpgrades;
  // Equality acts just on the purchase that reaches the threshold: with 10 needed, the tenth hides
  // the cover and the eleventh leaves it alone. A count already there when a cover is handed over
  // is handled by SetDeactivatePanel.
  if (CurrentUpgrades == UpgradesToLevelUp)
    if (GameObject* cover = Cover(engine)) cover->SetActive(false);
  engine.Service<EvolutionEvents>().UpdateEvolutionPanelEvent.Raise();
  engine.Store().SetInt(KeyForUpgradesEvo, CurrentUpgrades);
}

void PlayerEvolution::Upgrade(Engine& engine) {
  if (IsMaxStage()) return;
  UpgradesToLevelUp = NeededAt(Level);
  ++Level;
  // Saved before OnEvolution is raised, so subscribers run with the new stage already in Level and
  // written to the store.
  engine.Store().SetInt(KeyForLevelEvo, Level);
  if (GameObject* cover = Cover(engine)) {
    if (IsMaxStage()) {
      engine.GetScene().Destroy(*cover);
      DeactivatePanel = {};
    } else {
      cover->SetActive(true);
    }
  }
  // PathsToNewObjects names what a stage would add to the slime; nothing uses it yet.
  OnEvolution.Raise();
}

}  // namespace gloop
