#include <gtest/gtest.h>

#include <filesystem>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/TypeRegistry.h"
#include "engine/localization/Localizer.h"
#include "game/GameTypes.h"
#include "game/TempDataFolder.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsTypes.h"
#include "game/boot/BootScene.h"
#include "game/boot/BootTypes.h"
#include "game/boot/LoadingManager.h"
#include "game/progression/ProgressionAnalytics.h"
#include "game/quests/QuestAnalytics.h"
#include "services/EventLog.h"
#include "services/NotificationService.h"
#include "services/OutsideServices.h"

namespace gloop {
namespace {

const std::string kDataRoot = std::string(GLOOP_SOURCE_DIR) + "/data";

// A run set up as the game's runner does it, on a fresh data folder with no network configured.
struct BootToGameTest : ::testing::Test {
  testing_support::TempDataFolder folder;
  Engine engine;
  LogCapture log;

  void SetUp() override {
    Log::SetStderr(false);
    engine.SetPersistentDataPath(folder.Path());
    RegisterGameTypes(engine);
    engine.Assets().LoadFolder(kDataRoot + "/assets");
    engine.Templates().SetRoot(kDataRoot + "/templates");
    engine.Localization().LoadFolder(kDataRoot + "/locales");
  }
  void TearDown() override { Log::SetStderr(true); }
  // Frames until the game scene is up; false if it never comes.
  bool RunUntilGameScene(double limitSeconds) {
    for (double t = 0; t < limitSeconds; t += engine.FrameInterval()) {
      engine.Frame(engine.FrameInterval());
      if (engine.GetScene().Find("GameManager")) return true;
    }
    return false;
  }
};

TEST_F(BootToGameTest, FreshFolderBootsIntoTheGameSceneWithTheStepsLoggedInOrder) {
  StartAtBootScene(engine, kDataRoot);
  engine.Frame(engine.FrameInterval());
  ASSERT_NE(engine.GetScene().Find("Boot"), nullptr);
  ASSERT_TRUE(RunUntilGameScene(10.0));
  EXPECT_EQ(engine.GetScene().Find("Boot"), nullptr);

  std::vector<std::string> steps;
  for (const LogLine& line : log.Lines())
    if (line.text.rfind("Loaded component ", 0) == 0) steps.push_back(line.text.substr(17));
  // With no address to probe there is nothing to reach: each step reports once, and nothing fails.
  std::vector<std::string> expected = {"Boot (ServicesLoading)", "Boot (AdNetworkLoader)", "Boot (SerializationLoader)"};
  if (engine.ComponentTypes().Find("RemoteConfigLoader")) expected.insert(expected.begin() + 1, "Boot (RemoteConfigLoader)");
  EXPECT_EQ(steps, expected);
  for (const LogLine& line : log.Lines()) {
    // Other subsystems' pieces that the shipped data does not carry yet are the only expected warnings.
    bool known = line.text.find("RemoteConfigLoader") != std::string::npos || line.text.find("LevelUpgrade") != std::string::npos;
    if (line.level == LogLevel::Warning && !known) ADD_FAILURE() << line.text;
    if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
  }

  EXPECT_TRUE(FileExists(folder.SaveFolder() + "inv_Brain"));
  EXPECT_TRUE(AdsController::Of(engine).IsInitialized());
  // The game scene's registry scheduled the five absence notifications into the data folder.
  std::vector<ScheduledNotification> all = engine.Service<OutsideServices>().Notifications().All();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all.front().id, 100);
  // The post-loading panel covers the first 4 seconds of the game scene.
  GameObject* panel = engine.GetScene().Find("PostLoading/LoadingPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ActiveSelf());
  engine.RunFor(4.1);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_TRUE(FileExists(folder.Path() + "/Notifications.json"));
}

TEST_F(BootToGameTest, OtherSubsystemsEventsReachTheAnalyticsLogInTheTablesOrder) {
  engine.Service<ProgressionAnalytics>().Send("upgrade_bought", {{"name", "Damage"}, {"level", 5}});
  engine.Service<ProgressionAnalytics>().Send("player_level", {{"level", 3}});
  engine.Service<QuestAnalytics>().Send("quest_accepted", {{"quest_name", "Eat them all"}, {"quest_id", 12}});
  auto lines = EventLog::ReadFile(folder.Path() + "/Analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "upgrade_bought");
  EXPECT_EQ(lines[0]["parameters"].dump(), R"({"name":"Damage","level":5})");
  EXPECT_EQ(lines[1]["parameters"].dump(), R"({"level":3})");
  EXPECT_EQ(lines[2]["name"], "quest_accepted");
  EXPECT_EQ(lines[2]["parameters"].dump(), R"({"quest_name":"Eat them all","quest_id":12})");
}

}  // namespace
}  // namespace gloop
