// A settings window built from data on a real settings store, with restarts that keep the store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/audio/AudioSystemHost.h"
#include "engine/localization/Localizer.h"
#include "game/TempDataFolder.h"
#include "game/settings/SettingsState.h"
#include "game/settings/SettingsTypes.h"
#include "game/settings/VolumeSliderHandler.h"
#include "platform/GameRun.h"

namespace gloop::testing {

class SettingsRunTest : public ::testing::Test, protected GameRun {
 protected:
  SettingsRunTest() { Log::SetStderr(false); }
  ~SettingsRunTest() override {
    Close();
    Log::SetStderr(true);
  }

  // A new run on the same settings file. `deviceLanguage` is what the device reports.
  void StartRun(const std::string& deviceLanguage = "en-US", bool loadTexts = true) {
    std::string error;
    ASSERT_TRUE(Open({.dataDir = folder.Path(), .registerTypes = RegisterSettingsTypes}, &error)) << error;
    engine->Service<SettingsState>().DeviceLanguage = deviceLanguage;
    if (loadTexts) engine->Localization().LoadFolder(GLOOP_SOURCE_DIR "/data/locales");
    GameObject& audio = engine->GetScene().CreateObject("Audio");
    audio.SetPersistent(true);
    AddSettingsMixerParameters(audio.AddComponent<AudioSystemHost>()->System().Mixer());
  }

  // Builds `document` and runs one frame, so every Start has run.
  GameObject* Build(const Json& document) {
    GameObject* root = InstantiateDocument(*engine, document, nullptr, "test");
    EXPECT_TRUE(root);
    Step();
    return root;
  }
  void Step(double seconds = 1.0 / 60.0) { engine->Frame(seconds); }

  float Decibels(const char* parameter) {
    float db = 1234.0f;
    EXPECT_TRUE(AudioSystemHost::Find(engine->GetScene())->System().Mixer().GetFloat(parameter, &db));
    return db;
  }
  template <class T>
  T* Component(const std::string& path) {
    GameObject* object = engine->GetScene().Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }

  testing_support::TempDataFolder folder;
};

}  // namespace gloop::testing
