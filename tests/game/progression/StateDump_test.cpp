/*
 * Plays a short game on asset files from the test data folder and compares a JSON dump of the
 * progression with exact text. DataRun performs one start: it attaches the store, registers types,
 * loads the folder and initialises the parts in order. The first run checks the fresh state, buys
 * upgrades, gains experience and keeps its dump. A second DataRun on the same store must then
 * produce the identical text, so progress that is dumped but not saved makes the test fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Log.h"
#include "game/progression/BlackMarketPropertyChild.h"
#include "game/progression/PlayerEvolution.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/ProgressionContext.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/StateDump.h"

namespace gloop {
namespace {

// One start of the game on the fixture data and a shared store, as a restart would see it.
struct DataRun {
  // The store has to be attached before the Init calls, which read saved progress from it, and the
  // types have to be registered before the folder is loaded.
  explicit DataRun(MemoryKeyValueStore& saved) {
    engine.SetStore(&saved);
    RegisterProgressionTypes(engine);
    LogCapture log;
    loaded = engine.Assets().LoadFolder(std::string(GLOOP_SOURCE_DIR) + "/tests/data/progression");
    // Counted right after loading, so messages from the Init calls below are not included.
    warnings = log.Lines().size();
    damage = engine.Assets().Get<PlayerProperty>("Player/Damage");
    level = engine.Assets().Get<PlayerProperty>("Player/PlayerLevel");
    evolution = engine.Assets().Get<PlayerEvolution>("Player/Evolution");
    PlayerExperience& exp = ExperienceSystem(engine);
    // Has to be set before exp.Init(), which takes the level from this line.
    exp.LevelData = engine.Assets().Get<PropertyChild>("Player/LevelUpgrade");
    damage->Init(engine);
    level->Init(engine);
    evolution->Init(engine);
    exp.Init();
  }
  // The id must name a line in the test data, because the result is dereferenced unchecked.
  PropertyChild& Line(const char* id) { return *engine.Assets().Get<PropertyChild>(std::string("Player/") + id); }
  Engine engine;
  size_t loaded = 0, warnings = 0;
  PlayerProperty* damage;
  PlayerProperty* level;
  PlayerEvolution* evolution;
};

TEST(ProgressionStateDump, FreshAndRestartedRunsDumpExactlyWhatWasReached) {
  MemoryKeyValueStore saved;
  std::string afterPlay;
  {
    DataRun run(saved);
    // Damage, PlayerLevel, Evolution and the three upgrade lines seen in the dump.
    ASSERT_EQ(run.loaded, 6u);
    ASSERT_EQ(run.warnings, 0u);
    EXPECT_TRUE(run.damage->Validate());
    // Loading must create the derived type the data asks for, not a plain PropertyChild.
    EXPECT_NE(dynamic_cast<BlackMarketPropertyChild*>(&run.Line("DamagePercent")), nullptr);
    // The comparison covers the full text, so key order and number format count too.
    EXPECT_EQ(DumpProgressionState(run.engine).dump(),
              R"({"evolution":{"Player/Evolution":{"CurrentUpgrades":0,"Level":0}},)"
              R"("experience":{"CurrentExperience":0,"ExperienceToLvlUp":4,"Level":0},)"
              R"("properties":{"Damage":10.0,"PlayerLevel":0.0},)"
              R"("upgrades":{"DamagePercent":0,"DamageUp":0,"LevelUpgrade":0}})");
    run.Line("DamageUp").Upgrade(run.engine);
    run.Line("DamageUp").Upgrade(run.engine);
    run.Line("DamagePercent").Upgrade(run.engine);
    run.evolution->IncrementUpgrade(run.engine);
    PlayerExperience& exp = ExperienceSystem(run.engine);
    // The tutorial level takes these 4 points and leaves the upgrade line at 0; the next addition
    // brings it to 1.
    exp.AddExpirience(4);
    exp.AddExpirience(12);  // threshold 10: level 2 with 2 left over
    afterPlay = DumpProgressionState(run.engine).dump();
    // (10 + 3) * (1 + 0.1 / 100) in single precision
    EXPECT_EQ(afterPlay, R"({"evolution":{"Player/Evolution":{"CurrentUpgrades":1,"Level":0}},)"
                         R"("experience":{"CurrentExperience":2,"ExperienceToLvlUp":20,"Level":2},)"
                         R"("properties":{"Damage":13.01300048828125,"PlayerLevel":1.0},)"
                         R"("upgrades":{"DamagePercent":1,"DamageUp":2,"LevelUpgrade":1}})");
    EXPECT_EQ(run.Line("DamageUp").GetNextLevelCost().CostByValues,
              (std::vector<Transaction>{{CurrencyType::Brain, 60}, {CurrencyType::Crystal, 6}}));
  }
  // The first run is already destroyed here, so the store is the one thing the two runs share.
  DataRun restarted(saved);
  EXPECT_EQ(DumpProgressionState(restarted.engine).dump(), afterPlay);
}

}  // namespace
}  // namespace gloop
