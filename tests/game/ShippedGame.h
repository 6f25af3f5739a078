// The shipped game scene on a fresh save, started as the runner starts it: a new data folder, the
// settings database opened as at boot, the shipped assets, templates and texts, every game type
// registered and the save data loaded.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameTypes.h"
#include "game/TempDataFolder.h"
#include "game/core/GameManager.h"
#include "platform/desktop/SqliteKeyValueStore.h"

namespace gloop::testing_support {

class ShippedGameTest : public ::testing::Test {
 protected:
  static inline const std::string kDataRoot = std::string(GLOOP_SOURCE_DIR) + "/data";

  void SetUp() override {
    Log::SetStderr(false);
    Boot();
  }
  void TearDown() override {
    Quit();
    Log::SetStderr(true);
  }
  void Boot() {
    std::string error;
    store = SqliteKeyValueStore::Open(SqliteKeyValueStore::PathIn(folder.Path()), &error);
    ASSERT_TRUE(store) << error;
    engine = std::make_unique<Engine>();
    engine->SetPersistentDataPath(folder.Path());
    engine->SetStore(store.get());
    RegisterGameTypes(*engine);
    engine->Assets().LoadFolder(kDataRoot + "/assets");
    engine->Templates().SetRoot(kDataRoot + "/templates");
    engine->Localization().LoadFolder(kDataRoot + "/locales");
    ASSERT_TRUE(GameManager::LoadSaveData(*engine, &error)) << error;
    engine->LoadSceneFile(kDataRoot + "/scenes/Game.json");
  }
  void Quit() {
    if (engine) GameManager::ApplicationQuit(*engine);
    engine.reset();
    store.reset();
  }

  TempDataFolder folder;
  std::unique_ptr<SqliteKeyValueStore> store;
  std::unique_ptr<Engine> engine;
};

}  // namespace gloop::testing_support
