// A run of the game with its real settings store and save folder, a farm asset, and restarts that
// move the wall clock on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/localization/Localizer.h"
#include "game/TempDataFolder.h"
#include "game/core/GameManager.h"
#include "game/income/AfkFarmBuilding.h"
#include "game/income/IncomeTypes.h"
#include "game/resources/InventoryData.h"
#include "game/resources/ResourcesTypes.h"
#include "game/resources/SaveData.h"
#include "game/settings/SettingsTypes.h"
#include "platform/GameRun.h"

namespace gloop::testing {

class IncomeRunTest : public ::testing::Test, protected GameRun {
 protected:
  IncomeRunTest() { Log::SetStderr(false); }
  ~IncomeRunTest() override {
    Quit();
    Log::SetStderr(true);
  }

  // A new run on the same folder, `secondsLater` after the start of the previous one.
  void StartRun(double secondsLater = 0.0) {
    Quit();
    start = start.AddSeconds(secondsLater);
    std::string error;
    auto types = [](Engine& e) {
      RegisterSettingsTypes(e);
      RegisterResourcesTypes(e);
      RegisterIncomeTypes(e);
    };
    GameRunDef def{.dataDir = folder.Path(), .engine = {.startUtc = start, .utcOffsetMinutes = 180}, .registerTypes = types};
    ASSERT_TRUE(Open(def, &error)) << error;
    ASSERT_TRUE(LoadSaveData(*engine, &error)) << error;
    engine->Localization().LoadFolder(GLOOP_SOURCE_DIR "/data/locales");
  }
  void Quit() {
    QuitGame();
    Close();
  }

  // Rate 6 a minute and capacity 100 from level 0; two rate levels and one capacity level to buy.
  AfkFarmBuilding& AddTableFarm(const std::string& id = "Farms/Brains") {
    auto& farm = static_cast<AfkFarmBuilding&>(engine->Assets().Add(id, std::make_unique<AfkFarmBuilding>()));
    farm.Key = "farmTime";
    farm.CollectedCurrencyPrefKey = "farmCollected";
    farm.StoreKeyForTicks = "farmTickLevel";
    farm.StoreKeyForMaxAmount = "farmAmountLevel";
    farm.StoreKeyForValueTick = "farmTickValue";
    farm.StoreKeyForValueAmount = "farmAmountValue";
    farm.IncomeType = CurrencyType::Brain;
    farm.MaxLevel = 3;
    farm.TickByLevel = {6, 12, 30};
    farm.ValuesAmount = {100, 250};
    farm.UpgradeCostsForTick = {{CurrencyType::Crystal, 10}, {CurrencyType::Crystal, 40}};
    farm.UpgradeCostsForMaxAmount = {{CurrencyType::TestTube, 25}};
    farm.LocalizedNameForTicks = {.table = "Income", .entry = "TickName", .arguments = {}};
    farm.LocalizedDescriptionForTicks = {.table = "Income", .entry = "TickDescription", .arguments = {}};
    farm.LocalizedNameForMaxAmount = {.table = "Income", .entry = "MaxAmountName", .arguments = {}};
    farm.LocalizedDescriptionForMaxAmount = {.table = "Income", .entry = "MaxAmountDescription", .arguments = {}};
    return farm;
  }

  InventoryData& Inventory() { return *GameManager::Registry(*engine).PlayerInventoryData; }
  void Give(CurrencyType type, uint64_t amount) {
    Transaction t{type, amount};
    Inventory().Add({&t, 1});
  }
  // Wall-clock time passes without frames, as while the game sits in the background.
  void Wait(double seconds) { engine->VirtualClock()->AdvanceSeconds(seconds); }
  void Step() { engine->Frame(0.0); }
  int64_t NowTicks() { return engine->Time().Now().Ticks(); }

  testing_support::TempDataFolder folder;
  DateTime start = *DateTime::FromCivil({.year = 2026, .month = 3, .day = 10, .hour = 9}, DateTimeKind::Utc);
};

}  // namespace gloop::testing
