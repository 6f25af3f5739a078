/*
 * Tests the evolution asset without any window: its saved stage and purchase count, the threshold
 * between them, and the cover object that hides the upgrade until enough purchases are made. Init
 * reads the store and sets the threshold, SetDeactivatePanel hands over a cover, IncrementUpgrade
 * counts a purchase, and Upgrade moves to the next stage. The threshold changes only with Init, so
 * a full cycle is Init, cover, purchases, Upgrade and Init again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/progression/PlayerEvolution.h"

namespace gloop {
namespace {

class PlayerEvolutionTest : public ::testing::Test {
 protected:
  // Takes the engine as an argument because some tests run several engines over the one store,
  // each standing for a fresh start of the game.
  PlayerEvolution& MakeEvolution(Engine& e) {
    auto& evo = static_cast<PlayerEvolution&>(e.Assets().Add("Player/Evolution", std::make_unique<PlayerEvolution>()));
    evo.KeyForLevelEvo = "EvoLevel";
    evo.KeyForUpgradesEvo = "EvoUpgrades";
    evo.NeededUpgradesByLevel = {2, 5, 9, 14, 20, 27};
    return evo;
  }
  GameObject& NewCover(Engine& e) { return e.GetScene().CreateObject("ActivateUpgradeEvolutionPanel"); }
  MemoryKeyValueStore saved;
};

// With an empty store Init falls back to stage 0 and no purchases, and saves both at once, so the
// keys exist before anything is bought.
TEST_F(PlayerEvolutionTest, FreshInstallStartsAtStageZeroAndWritesBothKeys) {
  Engine engine;
  engine.SetStore(&saved);
  PlayerEvolution& evo = MakeEvolution(engine);
  evo.Init(engine);
  EXPECT_EQ(evo.Level, 0);
  EXPECT_EQ(evo.CurrentUpgrades, 0);
  EXPECT_EQ(evo.UpgradesToLevelUp, 2);
  EXPECT_TRUE(saved.HasKey("EvoLevel"));
  EXPECT_TRUE(saved.HasKey("EvoUpgrades"));
}

TEST_F(PlayerEvolutionTest, TheCoverHidesWhenTheCountReachesTheThresholdAndReturnsAfterEvolving) {
  Engine engine;
  engine.SetStore(&saved);
  PlayerEvolution& evo = MakeEvolution(engine);
  evo.Init(engine);
  GameObject& cover = NewCover(engine);
  evo.SetDeactivatePanel(engine, &cover);
  int refreshes = 0, evolutions = 0;
  Connection r = engine.Service<EvolutionEvents>().UpdateEvolutionPanelEvent.Subscribe([&] { ++refreshes; });
  Connection o = evo.OnEvolution.Subscribe([&] { ++evolutions; });
  evo.IncrementUpgrade(engine);
  EXPECT_TRUE(cover.ActiveSelf());
  evo.IncrementUpgrade(engine);
  EXPECT_FALSE(cover.ActiveSelf()) << "the purchase that reaches the threshold";
  // Shown again by hand so that the third purchase has something to hide; the cover staying
  // visible proves that only reaching the threshold acts on it.
  cover.SetActive(true);
  evo.IncrementUpgrade(engine);
  EXPECT_TRUE(cover.ActiveSelf()) << "a purchase beyond it changes nothing more";
  // Every purchase asks for a refresh, including those below and beyond the threshold.
  EXPECT_EQ(refreshes, 3);
  EXPECT_EQ(saved.GetInt("EvoUpgrades"), 3);

  cover.SetActive(false);
  evo.Upgrade(engine);
  EXPECT_EQ(evo.Level, 1);
  EXPECT_EQ(saved.GetInt("EvoLevel"), 1);
  EXPECT_EQ(evo.UpgradesToLevelUp, 2) << "the new stage's threshold comes with the next Init";
  EXPECT_TRUE(cover.ActiveSelf());
  EXPECT_EQ(evolutions, 1);
  // The id is kept because Init destroys the cover, after which the reference must not be used.
  // Looking up the id gives null once the object is gone.
  ObjectId coverId = cover.Id();
  evo.Init(engine);
  EXPECT_EQ(evo.UpgradesToLevelUp, 5);
  engine.Frame(0.02);
  EXPECT_EQ(engine.GetScene().Resolve(coverId), nullptr) << "Init destroys the earlier item's cover";
}

TEST_F(PlayerEvolutionTest, AnItemCreatedAfterARestartWithTheThresholdReachedHidesItsCover) {
  // Stage 1 needs 5 purchases. With 7 saved, no later purchase can reach the threshold exactly, so
  // SetDeactivatePanel has to hide the cover itself.
  saved.SetInt("EvoLevel", 1);
  saved.SetInt("EvoUpgrades", 7);
  Engine engine;
  engine.SetStore(&saved);
  PlayerEvolution& evo = MakeEvolution(engine);
  evo.Init(engine);
  GameObject& cover = NewCover(engine);
  evo.SetDeactivatePanel(engine, &cover);
  EXPECT_FALSE(cover.ActiveSelf());

  // One short of the 5 needed, so the same steps must leave the cover visible. A second engine
  // reads the changed store from the start.
  saved.SetInt("EvoUpgrades", 4);
  Engine other;
  other.SetStore(&saved);
  PlayerEvolution& notYet = MakeEvolution(other);
  notYet.Init(other);
  GameObject& shown = NewCover(other);
  notYet.SetDeactivatePanel(other, &shown);
  EXPECT_TRUE(shown.ActiveSelf());
}

TEST_F(PlayerEvolutionTest, TheLastStageRemovesTheCoverForGoodAndStopsThere) {
  saved.SetInt("EvoLevel", 4);
  Engine engine;
  engine.SetStore(&saved);
  PlayerEvolution& evo = MakeEvolution(engine);
  evo.Init(engine);
  GameObject& cover = NewCover(engine);
  evo.SetDeactivatePanel(engine, &cover);
  ObjectId coverId = cover.Id();
  // Stage 4 to 5 is the last step; the second call below must leave both the stage and its saved
  // value at 5.
  evo.Upgrade(engine);
  EXPECT_EQ(evo.Level, 5);
  evo.Upgrade(engine);
  EXPECT_EQ(evo.Level, 5);
  EXPECT_EQ(saved.GetInt("EvoLevel"), 5);
  engine.Frame(0.02);
  EXPECT_EQ(engine.GetScene().Resolve(coverId), nullptr);
  evo.Init(engine);
  // The last stage still has a threshold, the sixth entry of the table, though no further
  // evolution follows it.
  EXPECT_EQ(evo.UpgradesToLevelUp, 27);
}

TEST_F(PlayerEvolutionTest, DamagedSavedStagesKeepTheLastGoodValue) {
  LogCapture log;
  // Valid stages are 0 to 5, one per threshold, so -1 and 6 are the nearest values outside. The
  // new engine in each round gives an asset still at stage 0, which is the value kept.
  for (int bad : {-1, 6, 1000}) {
    SCOPED_TRACE(bad);
    saved.SetInt("EvoLevel", bad);
    Engine engine;
    engine.SetStore(&saved);
    PlayerEvolution& evo = MakeEvolution(engine);
    evo.Init(engine);
    EXPECT_EQ(evo.Level, 0);
    EXPECT_EQ(evo.UpgradesToLevelUp, 2);
  }
  // The capture spans the whole loop, so three entries mean one report for each bad value.
  EXPECT_EQ(log.Count("'EvoLevel'"), 3u);
}

}  // namespace
}  // namespace gloop
