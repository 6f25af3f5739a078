// The shipped game scene on a fresh save, started as the runner starts it: a new data folder, the
// settings database opened as at boot, the shipped assets, templates and texts, every game type
// registered and the save data loaded.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Log.h"
#include "game/TempDataFolder.h"
#include "platform/GameRun.h"

namespace gloop::testing_support {

class ShippedGameTest : public ::testing::Test, protected GameRun {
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
    ASSERT_TRUE(Open({.dataDir = folder.Path(), .dataRoot = kDataRoot}, &error)) << error;
    BeforeScene();
    ASSERT_TRUE(StartInScene(kDataRoot + "/scenes/Game.json", &error)) << error;
  }
  // Between the save data and the scene: where a fixture sets up what earlier runs left behind.
  virtual void BeforeScene() {}
  // As a player past the first start, whose tutorial kept most buttons and the compass to itself,
  // and past the first quest's advance, which brings the quest button.
  void PastTheTutorial() {
    engine->Store().SetInt("SecondEnterGame", 1);
    engine->Store().SetInt("TutorialQuest", 1);
  }
  void Quit() {
    QuitGame();
    Close();
  }

  TempDataFolder folder;
};

}  // namespace gloop::testing_support
