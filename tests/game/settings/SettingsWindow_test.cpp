/*
 * Tests how settings windows open, close and replace each other over time, and which interface
 * sounds that triggers. A window's open flag changes at once, while its menu appears or hides in
 * later frames, so the tests press or call first and then run the engine for chosen times on
 * either side of the delays. Sounds go to a recording backend, whose events are turned into short
 * strings and compared in order.
 */
#include <gtest/gtest.h>

#include <string>

#include "SettingsFixture.h"
#include "engine/FieldsJson.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/localization/Localizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/settings/SettingsMenuHandler.h"
#include "game/widgets/SoundsControllerUI.h"

namespace gloop::testing {
namespace {

// Three windows that replace each other, and the interface sounds they play.
Json Windows() {
  // Components refer to objects by full path from the root, so renaming an object means changing
  // those paths too. The three close delays differ so that a test can tell whose delay has run
  // out.
  return Json::parse(R"({"name": "UI", "children": [
    {"name": "Sounds", "components": [
      {"type": "AudioSource", "fields": {"playOnAwake": false}},
      {"type": "SoundsControllerUI", "fields": {"Sounds": "UI/Sounds", "InfoSound": [
        {"Name": "open", "_sound": "open", "_volume": 0.8}, {"Name": "close", "_sound": "close", "_volume": 0.6},
        {"Name": "collect", "_sound": "collect", "_volume": 0.5}, {"Name": "click", "_sound": "click", "_volume": 1}]}}]},
    {"name": "Shop", "children": [{"name": "Menu"}, {"name": "Close", "components": [{"type": "Button"}]}],
      "components": [{"type": "SettingsMenuHandler", "fields": {"SettingsMenu": "UI/Shop/Menu",
        "CloseWindowButton": "UI/Shop/Close", "DelayPreClose": 0.3}}]},
    {"name": "Stats", "children": [{"name": "Menu"}, {"name": "Close", "components": [{"type": "Button"}]}],
      "components": [{"type": "SettingsMenuHandler", "fields": {"SettingsMenu": "UI/Stats/Menu",
        "CloseWindowButton": "UI/Stats/Close", "DelayPreClose": 0.5}}]},
    {"name": "Settings", "children": [{"name": "Menu"}, {"name": "Blocker"},
        {"name": "Close", "components": [{"type": "Button"}]}, {"name": "Open", "components": [{"type": "Button"}]}],
      "components": [{"type": "SettingsMenuHandler", "fields": {"SettingsMenu": "UI/Settings/Menu",
        "BlockBackGroundImage": "UI/Settings/Blocker", "CloseWindowButton": "UI/Settings/Close",
        "OpenWindowButton": "UI/Settings/Open", "_soundsController": "UI/Sounds",
        "DelayPreOpen": 0.4, "DelayPreClose": 0.25, "_anotherWindowsForDisable": ["UI/Shop", "UI/Stats"]}}]}]})");
}

class SettingsWindowTest : public SettingsRunTest {
 protected:
  void SetUp() override {
    StartRun();
    AudioSystem& audio = AudioSystemHost::Find(engine->GetScene())->System();
    for (const char* clip : {"open", "close", "collect", "click"}) audio.Clips().Add({clip, 0.5f});
    // The audio system owns the backend; the pointer kept here just reads the recorded events.
    backend = audio.SetBackend(MakeOwned<RecordingAudioBackend>());
    Build(Windows());
    for (const char* name : {"Shop", "Stats", "Settings"}) Window(name).Initialize();
  }
  // Dereferences without a check, so the name must be one of the windows in the document.
  SettingsMenuHandler& Window(const std::string& name) { return *Component<SettingsMenuHandler>("UI/" + name); }
  bool Shown(const std::string& path) { return engine->GetScene().Find("UI/" + path)->ActiveSelf(); }
  void OpenNow(const std::string& name) {
    // OpenWindow does not show the menu by itself; the frame that follows does.
    Window(name).OpenWindow();
    Step();
  }
  std::vector<std::string> Heard(AudioEventKind kind) {
    std::vector<std::string> clips;
    for (const AudioEvent& e : backend->Events())
      if (e.kind == kind) clips.push_back(e.clip + "@" + std::to_string(int(e.volume * 10 + 0.5f)));
    return clips;
  }
  RecordingAudioBackend* backend = nullptr;
};

TEST_F(SettingsWindowTest, OpeningClosesTheListedWindowsAndWaitsForTheSlowest) {
  EXPECT_FALSE(Shown("Settings/Menu"));
  EXPECT_FALSE(Shown("Settings/Blocker"));
  OpenNow("Shop");
  OpenNow("Stats");
  ASSERT_TRUE(Window("Shop").IsOpen() && Window("Stats").IsOpen());

  ASSERT_TRUE(PressByPath(engine->GetScene(), "UI/Settings/Open"));
  EXPECT_FALSE(Window("Shop").IsOpen());
  EXPECT_FALSE(Window("Stats").IsOpen());
  // The window's own opening delay of 0.4 s is over by now, yet it stays hidden, because it waits
  // for the slowest close of 0.5 s.
  engine->RunFor(0.45);
  EXPECT_FALSE(Shown("Settings/Menu"));
  EXPECT_FALSE(Shown("Shop/Menu")) << "closes of 0.3 s and 0.5 s: the shop has hidden, the statistics not yet";
  EXPECT_TRUE(Shown("Stats/Menu"));
  // At 0.55 s the longest close is over. Had the closes been added up to 0.8 s, the menu would
  // still be hidden.
  engine->RunFor(0.1);
  EXPECT_TRUE(Shown("Settings/Menu"));
  EXPECT_TRUE(Shown("Settings/Blocker"));
  EXPECT_TRUE(Window("Settings").IsOpen());
}

TEST_F(SettingsWindowTest, TheCloseButtonWaitsForTheWindowAndClosingHidesAfterItsDelay) {
  // Locked before opening, so the test can see the window unlock the button itself.
  Component<Button>("UI/Settings/Close")->SetInteractable(false);
  OpenNow("Settings");
  EXPECT_TRUE(Shown("Settings/Menu")) << "nothing to close first: shown on the next update";
  EXPECT_FALSE(PressByPath(engine->GetScene(), "UI/Settings/Close"));
  // Longer than the opening delay of 0.4 s, after which the close button accepts a press.
  engine->RunFor(0.45);
  ASSERT_TRUE(PressByPath(engine->GetScene(), "UI/Settings/Close"));
  // The flag drops and the button locks straight away, but the menu stays up for the closing delay
  // of 0.25 s, which the 0.3 s below exceeds.
  EXPECT_FALSE(Window("Settings").IsOpen());
  EXPECT_FALSE(Component<Button>("UI/Settings/Close")->Interactable());
  EXPECT_TRUE(Shown("Settings/Menu"));
  engine->RunFor(0.3);
  EXPECT_FALSE(Shown("Settings/Menu"));
  EXPECT_EQ(Heard(AudioEventKind::OneShot), (std::vector<std::string>{"open@8", "close@6"}));
}

TEST_F(SettingsWindowTest, OpeningAgainWhileClosingKeepsTheWindowUp) {
  OpenNow("Settings");
  Window("Settings").CloseWindow();
  Window("Settings").OpenWindow();
  // Twice the closing delay of 0.25 s, so a hide still pending from the close would have fired by
  // now.
  engine->RunFor(0.5);
  EXPECT_TRUE(Window("Settings").IsOpen());
  EXPECT_TRUE(Shown("Settings/Menu")) << "the hide scheduled by the close was dropped";
}

TEST_F(SettingsWindowTest, InterfaceSoundsPlayOverEachOtherExceptTheCollectSound) {
  auto& sounds = *Component<SoundsControllerUI>("UI/Sounds");
  sounds.PlayClickButton();
  sounds.PlayCollectCurrency();
  sounds.PlayCollectCurrency();
  EXPECT_EQ(Heard(AudioEventKind::OneShot), (std::vector<std::string>{"click@10"}));
  // The collect sound is played as the source's main clip, not as a one-shot, which is why it is
  // recorded under another kind.
  EXPECT_EQ(Heard(AudioEventKind::Play), (std::vector<std::string>{"collect@5", "collect@5"}));
  EXPECT_EQ(Component<AudioSource>("UI/Sounds")->OneShotCount(), 1) << "the click still sounds over the collect sound";

  LogCapture log;
  // Sounds are looked up by position and the click stands at index 3. With two entries left, the
  // call must log a warning and not read past the end.
  sounds.InfoSound.resize(2);
  sounds.PlayClickButton();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound entry 3"));
}

}  // namespace
}  // namespace gloop::testing
