/*
 * Checks the links that RegisterGameTypes makes between subsystems: kill events raised on the
 * enemy side must arrive at QuestEvents, a hunt marker raised there must arrive at AIController,
 * and the registry's hooks must be filled. Each test builds a bare Engine with no assets or scene,
 * so the registration alone has to make the links.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/GameTypes.h"
#include "game/core/GameRegistry.h"
#include "game/enemies/AIController.h"
#include "game/enemies/EntityHealModefire_ZoneEntityModifier.h"
#include "game/quests/QuestEvents.h"

namespace gloop {
namespace {

TEST(GameWiring, KillsReachQuestsAndHuntMarkersReachEnemies) {
  Engine engine;
  RegisterGameTypes(engine);
  QuestEvents& quests = engine.Service<QuestEvents>();
  std::vector<std::string> kills;
  int tutorialKills = 0;
  // Every delivery is kept, so an event that arrives twice fails the comparisons below just as a
  // lost one does.
  Connection a = quests.EnemyGlobalDie.Subscribe([&](const std::string& key) { kills.push_back(key); });
  Connection b = quests.FirstEnemyKillForTutorial.Subscribe([&] { ++tutorialKills; });
  EntityHealModefire_ZoneEntityModifier::EnemyGlobalDie(engine).Raise("Scientist");
  EntityHealModefire_ZoneEntityModifier::FirstEnemyKillForTutorial(engine).Raise();
  EXPECT_EQ(kills, (std::vector<std::string>{"Scientist"}));
  EXPECT_EQ(tutorialKills, 1);

  std::string shownKey;
  // The key is stored only when the second argument is true, so flags passed on in the wrong order
  // would leave shownKey empty.
  Connection c = AIController::OnShowHuntTarget(engine).Subscribe([&](std::string key, bool show, bool) {
    if (show) shownKey = key;
  });
  quests.OnShowHuntTarget.Raise("FootballMan", true, false);
  EXPECT_EQ(shownKey, "FootballMan");
}

// The registry reaches the subsystems above it only through these hooks; the game's own
// registration must set every one, or the step it stands for silently never runs.
TEST(GameWiring, TheGameRegistersEveryRegistryHook) {
  Engine engine;
  RegisterGameTypes(engine);
  const GameRegistryHooks& hooks = engine.Service<GameRegistryHooks>();
  // Only the presence of each hook is tested, none is called; EXPECT lets one run name every hook
  // that is unset.
  EXPECT_TRUE(hooks.MakeExperienceSystem);
  EXPECT_TRUE(hooks.MakeNotificationController);
  EXPECT_TRUE(hooks.InitExperienceSystem);
  EXPECT_TRUE(hooks.InitNotificationController);
  EXPECT_TRUE(hooks.InitShopFiller);
  EXPECT_TRUE(hooks.InitQuestHolder);
  EXPECT_TRUE(hooks.InitializeUI);
}

}  // namespace
}  // namespace gloop
