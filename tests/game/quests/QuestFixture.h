// Runs of the game for the quest tests: quest assets authored as data files, one save folder and one
// settings database shared by every run of a test, as a player quits and comes back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/localization/Localizer.h"
#include "engine/localization/StringTable.h"
#include "game/TempDataFolder.h"
#include "game/core/CoreTypes.h"
#include "game/core/GameManager.h"
#include "game/persistence/JsonSerializer.h"
#include "game/quests/BasicQuestSO.h"
#include "game/quests/QuestAnalytics.h"
#include "game/quests/QuestEvents.h"
#include "game/quests/QuestHolder.h"
#include "game/quests/QuestsTypes.h"
#include "game/resources/InventoryData.h"
#include "game/resources/ResourcesTypes.h"
#include "game/resources/SaveData.h"
#include "platform/GameRun.h"

namespace gloop::questtest {

class QuestTest : public ::testing::Test, protected GameRun {
 protected:
  QuestTest() { Log::SetStderr(false); }
  ~QuestTest() override {
    Quit();
    Log::SetStderr(true);
  }

  // A quest asset file "Quest/<name>.json" for every later run.
  void Author(const std::string& name, const std::string& type, Json fields) {
    std::filesystem::create_directories(AssetsRoot() + "/Quest");
    std::ofstream(AssetsRoot() + "/Quest/" + name + ".json") << Json{{"type", type}, {"fields", std::move(fields)}}.dump();
  }

  // A new run: the store and the save files opened as at boot, the quest assets loaded, texts in
  // English, Russian and Italian, and (unless asked not to) the game scene's quest holder started.
  void Start(bool initHolder = true) {
    Quit();
    std::string error;
    auto types = [](Engine& e) {
      RegisterCoreTypes(e);
      RegisterResourcesTypes(e);
      RegisterQuestsTypes(e);
    };
    ASSERT_TRUE(Open({.dataDir = folder.Path(), .registerTypes = types}, &error)) << error;
    engine->Assets().LoadFolder(AssetsRoot());
    StringTable table;
    table.name = "Quests";
    table.entries["KillName"] = {"Eat the guards", "Съешь охранников", "Mangia le guardie"};
    table.entries["Progress"] = {"{0} of {1}", "{0} из {1}", "{0} di {1}"};
    table.entries["Claimed"] = {"Claimed", "Получено", "Riscosso"};
    table.entries["Claim"] = {"Claim", "Забрать", "Riscuoti"};
    engine->Localization().AddTable(std::move(table));
    ASSERT_TRUE(LoadSaveData(*engine, &error)) << error;
    analytics.clear();
    _analytics = engine->Service<QuestAnalytics>().OnEvent.Subscribe(
        [this](const std::string& name, const Json& parameters) { analytics.emplace_back(name, parameters); });
    holder = engine->GetScene().CreateObject("QuestHolder").AddComponent<QuestHolder>();
    if (initHolder) holder->Init();
  }

  void Quit() {
    if (!engine) return;
    _analytics.Reset();
    QuitGame();
    Close();
  }

  template <class T = BasicQuestSO>
  T& Quest(const std::string& name) {
    T* quest = engine->Assets().Get<T>("Quest/" + name);
    EXPECT_TRUE(quest) << name;
    return *quest;
  }
  QuestEvents& Events() { return engine->Service<QuestEvents>(); }
  InventoryData& Inventory() { return *GameManager::Registry(*engine).PlayerInventoryData; }

  std::string SavePath() const { return folder.SaveFolder() + "Quest"; }
  Json SavedFile() const {
    std::string text;
    EXPECT_TRUE(ReadFile(SavePath(), &text, nullptr));
    return Json::parse(text, nullptr, false);
  }
  std::string AssetsRoot() const { return folder.Path() + "/assets"; }

  testing_support::TempDataFolder folder;
  QuestHolder* holder = nullptr;
  std::vector<std::pair<std::string, Json>> analytics;

 private:
  Connection _analytics;
};

}  // namespace gloop::questtest
