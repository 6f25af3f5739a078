/*
 * Drives the player's experience through a real engine with an in-memory store and records what it
 * announces. GameRun wires a one-line property to the experience object and turns its callbacks
 * and analytics events into strings, so a test can compare exact sequences. The store belongs to
 * the test fixture and outlives each run, which lets a second GameRun stand for a restart.
 * LevelData has to be set before Init, and points are added after Init. The last test builds the
 * same system through GameManager instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/GameManager.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/ProgressionContext.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/ProgressionAnalytics.h"
#include "game/progression/ProgressionFixture.h"

namespace gloop {
namespace {

// The experience curve: level L -> L + 1 costs 20 * L (see SetCost), so thresholds read easily.
struct GameRun {
  // The callbacks capture this, so a GameRun has to stay where it was constructed; copying or
  // moving it would leave them writing to the old object.
  explicit GameRun(MemoryKeyValueStore& saved) {
    engine.SetStore(&saved);
    // The property itself is never initialised here, so whatever level the line shows after
    // exp.Init() was loaded by that call.
    PlayerProperty& levels = testing::AddProperty(engine, "PlayerLevel", 0.0f);
    line = &testing::AddLine(engine, levels, "LevelUpgrade");
    exp.LevelData = line;
    connections.push_back(exp.OnLevelUp.Subscribe([this] { events.push_back("level " + std::to_string(exp.Level())); }));
    connections.push_back(exp.OnChangeExp.Subscribe([this] { events.push_back("exp " + std::to_string(exp.CurrentExperience())); }));
    connections.push_back(engine.Service<ProgressionAnalytics>().OnEvent.Subscribe(
        [this](const std::string& name, const Json& p) { sent.push_back(name + " " + p.dump()); }));
  }
  Engine engine;
  PropertyChild* line;
  // Needs the engine declared above it, since members are built in declaration order.
  PlayerExperience exp{engine};
  std::vector<std::string> events, sent;
  // Declared last and so destroyed first, before the vectors the callbacks write to and before the
  // engine.
  std::vector<Connection> connections;
};

class PlayerExperienceTest : public ::testing::Test {
 protected:
  MemoryKeyValueStore saved;
};

TEST_F(PlayerExperienceTest, TheTutorialLevelTakesFourPointsAndLeavesTheLineAtZero) {
  GameRun run(saved);
  run.line->NextLevelCost = {{{CurrencyType::Brain, 999}}};  // a stale authored price, never computed at boot
  run.exp.Init();
  EXPECT_EQ(run.exp.Level(), 0);
  EXPECT_EQ(run.exp.ExperienceToLvlUp(), 4u);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(saved.GetInt("exp", -1), 0);
  EXPECT_TRUE(run.events.empty()) << "no event before the tutorial level-up";
  run.exp.AddExpirience(3);
  EXPECT_EQ(run.events, (std::vector<std::string>{"exp 3"}));
  run.exp.AddExpirience(1);
  // The point that completes a level raises the level event alone; no "exp 0" follows it.
  EXPECT_EQ(run.events, (std::vector<std::string>{"exp 3", "level 1"}));
  EXPECT_EQ(run.exp.Level(), 1);
  EXPECT_EQ(run.exp.CurrentExperience(), 0u);
  EXPECT_EQ(saved.GetInt("LevelTutor"), 1);
  // The tutorial level is kept apart in LevelTutor, so player level 1 goes with line level 0, and
  // afterwards the player's level is the line's level plus one.
  EXPECT_EQ(saved.GetInt("LevelUpgrade", -1), 0);
  EXPECT_EQ(run.line->GetLevel(), 0);
  EXPECT_EQ(run.exp.ExperienceToLvlUp(), 20u) << "the price of line level 1, computed before the first level-up";
  EXPECT_EQ(saved.GetInt("exp"), 1);
  EXPECT_EQ(saved.GetString("expValue"), "0");
  EXPECT_EQ(run.sent, (std::vector<std::string>{R"(player_level {"level":1})"}));
}

TEST_F(PlayerExperienceTest, OneLevelPerAdditionAndTheRemainderWaits) {
  GameRun run(saved);
  run.exp.Init();
  run.exp.AddExpirience(4);  // tutorial
  struct Step {
    uint64_t add;
    int level;
    uint64_t current, threshold;
  };
  // Rows run in sequence on one player who starts at level 1 with a threshold of 20. Adding 100 at
  // threshold 40 leaves 60 and raises the threshold to 60; adding 0 then spends those 60.
  const std::vector<Step> steps = {
      {20, 2, 0, 40},    // exactly the threshold: 0 left
      {100, 3, 60, 60},  // one level only, even though 60 already reaches the next threshold
      {0, 4, 0, 80},     // the waiting remainder crosses with an addition of nothing
      {79, 4, 79, 80},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.add);
    run.exp.AddExpirience(s.add);
    EXPECT_EQ(run.exp.Level(), s.level);
    EXPECT_EQ(run.exp.CurrentExperience(), s.current);
    EXPECT_EQ(run.exp.ExperienceToLvlUp(), s.threshold);
    EXPECT_EQ(saved.GetString("expValue"), std::to_string(s.current));
    EXPECT_EQ(saved.GetInt("LevelUpgrade"), s.level - 1);
  }
}

TEST_F(PlayerExperienceTest, ARestartRestoresLevelFromTheLineAndPointsFromTheStore) {
  {
    // Ends at 25 of 40 points on level 2: 4 pay for the tutorial, 20 for the next level, and 25
    // stay unspent.
    GameRun first(saved);
    first.exp.Init();
    first.exp.AddExpirience(4);
    first.exp.AddExpirience(20);
    first.exp.AddExpirience(25);
    ASSERT_EQ(first.exp.Level(), 2);
  }
  GameRun second(saved);
  second.exp.Init();
  EXPECT_EQ(second.exp.Level(), 2);
  EXPECT_EQ(second.line->GetLevel(), 1);
  EXPECT_EQ(second.exp.CurrentExperience(), 25u);
  EXPECT_EQ(second.exp.ExperienceToLvlUp(), 40u);
  // Init announces the restored level once, and the restored points raise no event of their own.
  EXPECT_EQ(second.events, (std::vector<std::string>{"level 2"}));
}

TEST_F(PlayerExperienceTest, BeforeTheTutorialLevelUpPointsAreNotRestored) {
  // LevelTutor is absent from the store, so the player still counts as level 0 and the saved 3 is
  // passed over.
  saved.SetString("expValue", "3");
  GameRun run(saved);
  run.exp.Init();
  EXPECT_EQ(run.exp.CurrentExperience(), 0u);
}

TEST_F(PlayerExperienceTest, AtTheLinesMaximumALevelUpKeepsTheLevelButStillReports) {
  GameRun run(saved);
  run.line->MaxUpgradeLevel = 1;
  run.exp.Init();
  run.exp.AddExpirience(4);
  run.exp.AddExpirience(20);
  ASSERT_EQ(run.exp.Level(), 2);
  run.sent.clear();
  run.events.clear();
  // The threshold is 40 with the line at its maximum of 1, so 45 points still pay 40 and leave 5,
  // although the level has nowhere to go.
  run.exp.AddExpirience(45);
  EXPECT_EQ(run.exp.Level(), 2);
  EXPECT_EQ(run.exp.CurrentExperience(), 5u);
  EXPECT_EQ(run.events, (std::vector<std::string>{"level 2"}));
  EXPECT_EQ(run.sent, (std::vector<std::string>{R"(player_level {"level":2})"}));
}

TEST_F(PlayerExperienceTest, DamagedSavedPointsAreReportedAndIgnored) {
  // Without the tutorial mark the points would not be read at all, and the damaged texts would go
  // unnoticed.
  saved.SetInt("LevelTutor", 1);
  LogCapture log;
  // In turn: nothing, a sign, trailing characters, a leading space, and a number too large for 64
  // bits. One log report is expected for each.
  for (const char* text : {"", "-5", "12x", " 7", "99999999999999999999999"}) {
    SCOPED_TRACE(text);
    saved.SetString("expValue", text);
    GameRun run(saved);
    run.exp.Init();
    EXPECT_EQ(run.exp.CurrentExperience(), 0u);
  }
  EXPECT_EQ(log.Count("expValue"), 5u);
  // The largest 64-bit value is still valid input. Adding 10 with wrap-around would give 9, below
  // the threshold of 20, and no level would be gained.
  saved.SetString("expValue", "18446744073709551615");
  GameRun run(saved);
  run.exp.Init();
  EXPECT_EQ(run.exp.CurrentExperience(), 18446744073709551615u);
  run.exp.AddExpirience(10);
  EXPECT_EQ(run.exp.Level(), 2) << "the sum saturates instead of wrapping to a small number";
}

TEST(ExperienceInTheRegistry, GameManagerWiresTheFirstLevelUpgradeLineAndStartsTheSystem) {
  Engine engine;
  RegisterProgressionTypes(engine);
  PlayerProperty& levels = testing::AddProperty(engine, "PlayerLevel", 0.0f);
  PropertyChild& first = testing::AddLine(engine, levels, "LevelUpgrade");
  // Added directly because AddLine derives the asset path from the id, and two lines sharing an id
  // need different paths here.
  auto& second = static_cast<PropertyChild&>(engine.Assets().Add("Player/ZLevel", std::make_unique<PropertyChild>()));
  second.Id = "LevelUpgrade";
  engine.GetScene().CreateObject("GameManager").AddComponent<GameManager>();
  GameRegistry& registry = GameManager::Registry(engine);
  ASSERT_NE(registry.ExperienceSystem, nullptr) << "made by the registry's class initialisation";
  EXPECT_EQ(&ExperienceSystem(engine), registry.ExperienceSystem.get());
  EXPECT_EQ(registry.ExperienceSystem->LevelData, &first);
  EXPECT_EQ(registry.ExperienceSystem->ExperienceToLvlUp(), 4u);
  EXPECT_TRUE(engine.Store().HasKey("exp")) << "Init ran";
}

}  // namespace
}  // namespace gloop
