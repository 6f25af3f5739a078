/*
 * Joins the subsystems into one game: each registers its own types with the engine, then a few
 * events and one remote document are wired across subsystem borders. Enemy deaths flow to the
 * quests, hunt targets flow back from the quests to the enemy AI, and remote text flows into the
 * enemy kinds. The same place gathers the subsystems' state dumps into a single document.
 */
#include "game/GameTypes.h"

#include <vector>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "game/ads/AdsTypes.h"
#include "game/ads/rewards/RewardsTypes.h"
#include "game/allies/AlliesTypes.h"
#include "game/boot/BootTypes.h"
#include "game/boot/remote/RemoteConfigManager.h"
#include "game/boot/remote/RemoteConfigTypes.h"
#include "game/camera/CameraTypes.h"
#include "game/core/CoreTypes.h"
#include "game/enemies/AIController.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/enemies/EnemySO.h"
#include "game/enemies/EnemyTypesValues.h"
#include "game/enemies/EntityHealModefire_ZoneEntityModifier.h"
#include "game/health/HealthTypes.h"
#include "game/income/IncomeTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/player/procedural/ProceduralTypes.h"
#include "game/player/tentacles/TentaclesTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/StateDump.h"
#include "game/quests/QuestEvents.h"
#include "game/quests/QuestsTypes.h"
#include "game/quests/tutorial/TutorialTypes.h"
#include "game/resources/ResourcesTypes.h"
#include "game/resources/StateDump.h"
#include "game/settings/SettingsTypes.h"
#include "game/spawning/SpawningTypes.h"
#include "game/ui/UiTypes.h"
#include "game/world/WorldTypes.h"

namespace gloop {

namespace {

// Where one subsystem's event feeds another's, for the whole run.
struct GameWiring {
  // Kept in a per-engine service so that the subscriptions outlast the function that makes them.
  std::vector<Connection> connections;
};

// Each call appends a fresh set of subscriptions, so a second call on the same engine would
// deliver every enemy death to the quests twice.
void ConnectSubsystems(Engine& engine) {
  auto& wiring = engine.Service<GameWiring>();
  QuestEvents& quests = engine.Service<QuestEvents>();
  // The handlers hold a reference to the quest events, so that service must stay alive as long as
  // these subscriptions can fire.
  wiring.connections.push_back(EntityHealModefire_ZoneEntityModifier::EnemyGlobalDie(engine).Subscribe(
      [&quests](std::string key) { quests.EnemyGlobalDie.Raise(key); }));
  wiring.connections.push_back(EntityHealModefire_ZoneEntityModifier::FirstEnemyKillForTutorial(engine).Subscribe(
      [&quests] { quests.FirstEnemyKillForTutorial.Raise(); }));
  // The remote "Enemies" document retunes the enemy kinds at boot.
  engine.Service<RemoteConfigManager>().RegisterApplier(
      kRemoteEnemiesKey, {.read =
                              [&engine](const std::string& text) {
                                // The kinds are loaded when the document is read, not when the
                                // applier is registered, so wiring does not need the assets yet.
                                auto kinds = engine.Assets().LoadAll<EnemySO>("Enemies");
                                engine.Service<EnemyTypesValues>().OverwriteFromJson(text, kinds);
                              },
                          .apply =
                              [&engine] {
                                // Loads the set again, so the two callbacks pass no list between
                                // them.
                                auto kinds = engine.Assets().LoadAll<EnemySO>("Enemies");
                                engine.Service<EnemyTypesValues>().SetScales(kinds);
                              }});
  // Opposite direction to the two above: the quests raise, and the AI's event repeats the same
  // three arguments.
  wiring.connections.push_back(quests.OnShowHuntTarget.Subscribe([&engine](const std::string& key, bool show, bool anyType) {
    AIController::OnShowHuntTarget(engine).Raise(key, show, anyType);
  }));
}

}  // namespace

void RegisterGameTypes(Engine& engine) {
  RegisterBootTypes(engine);
  RegisterRemoteConfigTypes(engine);
  RegisterAdsTypes(engine);
  RegisterCoreTypes(engine);
  RegisterResourcesTypes(engine);
  RegisterHealthTypes(engine);
  RegisterProgressionTypes(engine);
  RegisterSettingsTypes(engine);
  RegisterIncomeTypes(engine);
  RegisterQuestsTypes(engine);
  RegisterEnemiesTypes(engine);
  RegisterSpawningTypes(engine);
  RegisterPlayerTypes(engine);
  RegisterWorldTypes(engine);
  RegisterAlliesTypes(engine);
  RegisterTentaclesTypes(engine);
  RegisterRewardsTypes(engine);
  RegisterTutorialTypes(engine);
  RegisterCameraTypes(engine);
  RegisterProceduralTypes(engine);
  RegisterUiTypes(engine);
  // Runs after every subsystem above has registered its types.
  ConnectSubsystems(engine);
}

Json DumpGameState(Engine& engine) {
  Json state = DumpEconomyState(engine);
  Json progression = DumpProgressionState(engine);
  // Merged key by key at the top level, so a progression key that the economy also uses replaces
  // the economy's value.
  for (auto& [key, value] : progression.items()) state[key] = value;
  // This and the world section are written after the merge and would replace an earlier entry of
  // the same name.
  state["slime"] = DumpPlayerState(engine);
  state["world"] = DumpWorldState(engine);
  return state;
}

}  // namespace gloop
