/*
 * Checks each row of the settings window: volumes, vibration, frame rate and language. A test
 * starts a run, builds the window from data, and works it through its sliders, buttons and
 * dropdown. It then compares what is shown with what is stored and what is in force in the mixer
 * or engine. Starting again within a test plays a restart on the same folder, which shows what was
 * really saved. Tests that need a prepared store start the run first and build the window
 * afterwards, because the handlers read the store as they start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "SettingsFixture.h"
#include "engine/FieldsJson.h"
#include "engine/Scene.h"
#include "engine/localization/Localizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/settings/FPSHandler.h"
#include "game/settings/LocaleSelector.h"
#include "game/settings/MusicChangerController.h"
#include "game/settings/SoundChangerHandler.h"
#include "game/settings/VibrationHandler.h"

namespace gloop::testing {
namespace {

// Both volume rows share this layout and differ in name and component type. The name and type are
// pasted into the JSON as they are, so neither may contain quotes or backslashes.
Json VolumeRow(const std::string& name, const std::string& type) {
  // References are full paths from the root, so a row works only as a direct child of the Settings
  // object.
  std::string root = "Settings/";
  return Json::parse(R"({"name": ")" + name + R"(", "children": [
      {"name": "Slider", "components": [{"type": "Slider", "fields": {"minValue": 0, "maxValue": 100}}]},
      {"name": "Label", "components": [{"type": "Text"}]},
      {"name": "Muted", "components": [{"type": "Image"}]},
      {"name": "Mute", "components": [{"type": "Button"}]}],
    "components": [{"type": ")" + type + R"(", "fields": {
      "_currentSoundValueText": ")" + root + name + R"(/Label",
      "_currentSoundValueSlider": ")" + root + name + R"(/Slider",
      "_disableSoundImage": ")" + root + name + R"(/Muted",
      "_muteButton": ")" + root + name + R"(/Mute"}}]})");
}

// The settings window as designers lay it out, minus the art.
Json SettingsWindow() {
  Json window = Json::parse(R"({"name": "Settings", "components": [{"type": "Canvas"}], "children": [
    {"name": "Vibration", "children": [
        {"name": "Knob", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Off", "components": [{"type": "Image"}]}],
      "components": [{"type": "Button"}, {"type": "VibrationHandler", "fields": {
        "VibrationButton": "Settings/Vibration", "_shakebleObjectImage": "Settings/Vibration/Knob",
        "_vibrationEnableImage": "Settings/Vibration/Off",
        "_enableVibrationImage": "knob_on", "_disableVibrationImage": "knob_off",
        "_enableVibrationPosition": [40, 0], "_disableVibrationPosition": [-40, 0],
        "_shakebleObjectAnimation": {"_delayAnimation": 0.1, "_duration": 0.3, "_durationShake": 0.2}}}]},
    {"name": "Fps", "children": [
        {"name": "Knob", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Low", "components": [{"type": "Text"}]},
        {"name": "High", "components": [{"type": "Text"}]}],
      "components": [{"type": "Button"}, {"type": "FPSHandler", "fields": {
        "VibrationButton": "Settings/Fps", "_shakebleObjectImage": "Settings/Fps/Knob",
        "_lowFPSText": "Settings/Fps/Low", "_maxFPSText": "Settings/Fps/High",
        "_activeFPSColorText": [1, 0.5, 0, 1], "_lowFPSDefaultColor": [1, 1, 1, 1], "_maxFPSDefaultColor": [1, 1, 1, 1]}}]},
    {"name": "Language", "components": [{"type": "Dropdown"}, {"type": "LocaleSelector", "fields": {"dropdown": "Settings/Language"}}]},
    {"name": "NextLanguage", "components": [{"type": "Button"},
      {"type": "LanguageHandler", "fields": {"_dropdown": "Settings/Language", "_switchButton": "Settings/NextLanguage"}}]},
    {"name": "Title", "components": [{"type": "Text", "fields": {"text": "?"}},
      {"type": "Localization", "fields": {"_id": {"table": "Settings", "entry": "Title"}}}]}]})");
  // Must be added before the document is built, because the handlers find their slider, label,
  // image and button by path.
  window["children"].push_back(VolumeRow("Music", "MusicChangerController"));
  window["children"].push_back(VolumeRow("Sound", "SoundChangerHandler"));
  return window;
}

class SettingsTest : public SettingsRunTest {
 protected:
  // Hides the inherited Open that takes run options; StartRun still reaches that one. Called a
  // second time, it replaces the engine, so component pointers taken earlier must be fetched
  // again.
  void Open(const std::string& deviceLanguage = "en-US") {
    StartRun(deviceLanguage);
    Build(SettingsWindow());
  }
  // Looked up on each call, so the reference belongs to the current run even after a restart.
  Slider& MusicSlider() { return *Component<Slider>("Settings/Music/Slider"); }
  std::string MusicLabel() { return Component<Text>("Settings/Music/Label")->GetText(); }
  bool MusicMutedShown() { return engine->GetScene().Find("Settings/Music/Muted")->ActiveSelf(); }
  bool Vibration() { return VibrationHandler::VibrationEnabled(*engine); }
};

TEST(VolumeToDecibels, FollowsTheTwentyLogRuleDownToOnePercentThenFallsSilent) {
  struct Case {
    // The rule is 20 * log10(percent / 100): 50 gives -6.0206 and 1 gives -40. 0.99 would give
    // about -40.1 but falls below one percent and goes to -80, as does NAN, for which an ordinary
    // comparison would be false.
    float percent, decibels;
  } cases[] = {{100, 0}, {50, -6.0206f}, {10, -20}, {1, -40}, {0.99f, -80}, {0.5f, -80}, {0, -80}, {NAN, -80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_NEAR(VolumeToDecibels(c.percent), c.decibels, 1e-3f);
  }
}

TEST_F(SettingsTest, FirstRunSetsHalfVolumeAndAChosenVolumeSurvivesARestart) {
  Open();
  // The default is written to the store on the first run, not merely assumed when the key is
  // missing.
  EXPECT_EQ(store->GetInt("MusicValue"), 50);
  EXPECT_EQ(store->GetInt("SoundValue"), 50);
  EXPECT_EQ(MusicSlider().Value(), 50.0f);
  EXPECT_EQ(MusicLabel(), "50%");
  EXPECT_NEAR(Decibels("MusicVolume"), -6.0206f, 1e-3f);
  EXPECT_FALSE(MusicMutedShown());

  // Only the sound slider moves; the music value has to stay at 50.
  Component<Slider>("Settings/Sound/Slider")->SetValue(80.0f);
  EXPECT_EQ(SoundChangerHandler::SoundValue(*engine), 80);
  EXPECT_EQ(MusicChangerController::MusicValue(*engine), 50) << "the two sliders keep their own values";

  Open();
  EXPECT_EQ(Component<Slider>("Settings/Sound/Slider")->Value(), 80.0f);
  EXPECT_EQ(Component<Text>("Settings/Sound/Label")->GetText(), "80%");
  EXPECT_EQ(SoundChangerHandler::SoundValue(*engine), 80);
  // 80 percent works out at about -1.94 dB, so the stored value has reached the mixer again and
  // not just the slider.
  EXPECT_NEAR(Decibels("SoundVolume"), 20.0f * std::log10(0.8f), 1e-3f);
}

TEST_F(SettingsTest, ZeroMutesAndTheMuteButtonBringsBackHalfVolume) {
  Open();
  MusicSlider().SetValue(0.0f);
  EXPECT_EQ(Decibels("MusicVolume"), -80.0f);
  EXPECT_TRUE(MusicMutedShown());
  EXPECT_EQ(MusicLabel(), "0%");
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store->GetInt("MusicValue", -1), 0);

  ASSERT_TRUE(PressByPath(engine->GetScene(), "Settings/Music/Mute"));
  // Unmuting goes to the fixed half volume; the level before muting is not brought back.
  EXPECT_EQ(MusicSlider().Value(), 50.0f);
  EXPECT_EQ(store->GetInt("MusicValue"), 50);
  EXPECT_FALSE(MusicMutedShown());
  EXPECT_NEAR(Decibels("MusicVolume"), -6.0206f, 1e-3f);

  ASSERT_TRUE(PressByPath(engine->GetScene(), "Settings/Music/Mute"));
  EXPECT_EQ(MusicSlider().Value(), 0.0f) << "from anything but 0 the mute button silences";
  EXPECT_EQ(store->GetInt("MusicValue", -1), 0);
}

TEST_F(SettingsTest, HalfAPercentStoresZeroAndSilencesTheMixer) {
  Open();
  // The formula would give about -46 dB for 0.5 percent. The mixer must instead be silent, to
  // agree with the whole number 0 in the store and on the label.
  MusicSlider().SetValue(0.5f);
  EXPECT_EQ(store->GetInt("MusicValue", -1), 0);
  EXPECT_EQ(MusicChangerController::MusicValue(*engine), 0);
  EXPECT_EQ(MusicLabel(), "0%");
  EXPECT_EQ(Decibels("MusicVolume"), -80.0f);
}

TEST_F(SettingsTest, MutingForAnAdvertTouchesOnlyTheMixer) {
  Open();
  MusicSlider().SetValue(70.0f);
  auto* music = Component<MusicChangerController>("Settings/Music");
  // Bypasses the slider, so the label and the store keep the player's 70.
  music->DisablerSound(0.0f);
  EXPECT_EQ(Decibels("MusicVolume"), -80.0f);
  EXPECT_EQ(MusicSlider().Value(), 70.0f);
  EXPECT_EQ(MusicLabel(), "70%");
  EXPECT_EQ(store->GetInt("MusicValue"), 70);
  // The store was left alone, so it can supply the volume to return to: 70 percent, about -3.1 dB.
  music->DisablerSound(float(MusicChangerController::MusicValue(*engine)));
  EXPECT_NEAR(Decibels("MusicVolume"), 20.0f * std::log10(0.7f), 1e-3f);
}

TEST_F(SettingsTest, ADamagedStoredVolumeIsKeptWithinTheRange) {
  StartRun();
  // Written between starting the run and building the window, so that the handlers find these
  // values when they start.
  store->SetInt("MusicValue", 250);
  store->SetString("SoundValue", "loud");
  // Has to exist before Build, since the warning is logged while the handlers start.
  LogCapture log;
  Build(SettingsWindow());
  EXPECT_EQ(MusicChangerController::MusicValue(*engine), 100);
  // The clamped 100 is also written back, so the value out of range does not return on the next
  // run.
  EXPECT_EQ(store->GetInt("MusicValue"), 100);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'MusicValue'"));
  EXPECT_EQ(SoundChangerHandler::SoundValue(*engine), 50) << "a value of another kind reads as the default";
}

TEST_F(SettingsTest, VibrationIsOffOnTheFirstRunAndEachChoiceSurvivesARestart) {
  StartRun();
  EXPECT_TRUE(Vibration()) << "before the settings start, the game-wide flag is on";
  Build(SettingsWindow());
  EXPECT_FALSE(Vibration());
  EXPECT_EQ(store->GetInt("vibrationSaveData", -1), 0);

  // The knob's slide takes 0.6 s and locks the button; one second leaves it free to be pressed.
  engine->RunFor(1.0);
  int events = 0;
  Connection c = engine->Service<SettingsState>().VibrationHandlerEvent.Subscribe([&] { ++events; });
  ASSERT_TRUE(PressByPath(engine->GetScene(), "Settings/Vibration"));
  EXPECT_TRUE(Vibration());
  // One press raises one event, by which time the flag and the store must agree.
  EXPECT_EQ(events, 1);
  EXPECT_EQ(store->GetInt("vibrationSaveData"), 1);

  // Both choices get a restart of their own, because "off" is also the first-run value and would
  // prove little alone.
  Open();
  EXPECT_TRUE(Vibration()) << "switched on, still on after a restart";
  engine->RunFor(1.0);
  ASSERT_TRUE(PressByPath(engine->GetScene(), "Settings/Vibration"));
  Open();
  EXPECT_FALSE(Vibration()) << "switched off, still off after a restart";
  EXPECT_EQ(store->GetInt("vibrationSaveData", -1), 0);
}

TEST_F(SettingsTest, TheSwitchStaysLockedWhileItsKnobSlidesAndSwapsItsPictureHalfWay) {
  Open();
  engine->RunFor(1.0);
  auto* button = Component<Button>("Settings/Vibration");
  auto* knob = Component<Image>("Settings/Vibration/Knob");
  // This marker is shown while vibration is off, so it must disappear when the picture swaps.
  GameObject* offMarker = engine->GetScene().Find("Settings/Vibration/Off");
  ASSERT_TRUE(button->Interactable());
  EXPECT_EQ(knob->Sprite(), "knob_off");
  EXPECT_TRUE(offMarker->ActiveSelf());
  // The knob rests at the authored position for "off", 40 to the left; it ends the slide 40 to the
  // right.
  EXPECT_EQ(Component<RectTransform>("Settings/Vibration/Knob")->AnchoredPosition(), glm::vec2(-40, 0));

  ASSERT_TRUE(PressByPath(engine->GetScene(), "Settings/Vibration"));
  EXPECT_FALSE(button->Interactable());
  EXPECT_FALSE(PressByPath(engine->GetScene(), "Settings/Vibration")) << "a second press during the slide is refused";
  // Delay 0.1 + slide 0.3 + shake 0.2 = 0.6 s; the picture swaps at 0.6 / 2.
  engine->RunFor(0.25);
  // The checks sit on both sides of the two limits: at 0.25 s and 0.35 s around the swap at 0.3 s,
  // then at 0.65 s, just after the slide ends at 0.6 s.
  EXPECT_EQ(knob->Sprite(), "knob_off");
  engine->RunFor(0.1);
  EXPECT_EQ(knob->Sprite(), "knob_on");
  EXPECT_FALSE(offMarker->ActiveSelf());
  // The picture has changed but the slide is still running, so the button remains locked.
  EXPECT_FALSE(button->Interactable());
  engine->RunFor(0.3);
  EXPECT_TRUE(button->Interactable());
  EXPECT_EQ(Component<RectTransform>("Settings/Vibration/Knob")->AnchoredPosition(), glm::vec2(40, 0));
  EXPECT_TRUE(Vibration());
}

TEST_F(SettingsTest, TheHighFrameRateCapComesFirstAndTheLowOneSurvivesARestart) {
  StartRun();
  // Before the handler starts, the flag reads as low; building the window on a first run turns it
  // to high.
  EXPECT_TRUE(FPSHandler::LowFPSActive(*engine));
  Build(SettingsWindow());
  EXPECT_EQ(engine->TargetFrameRate(), 60);
  EXPECT_FALSE(FPSHandler::LowFPSActive(*engine));
  // The key stores 1 for the low cap and 0 for the high one, so the default choice is stored as 0.
  EXPECT_EQ(store->GetInt("FPSSaveData", -1), 0);
  EXPECT_EQ(Component<Text>("Settings/Fps/Low")->GetText(), "30");
  EXPECT_EQ(Component<Text>("Settings/Fps/High")->GetText(), "60");
  // The chosen cap is marked by the active colour, and the press below must move that colour to
  // the other text.
  EXPECT_EQ(Component<Text>("Settings/Fps/High")->Color(), glm::vec4(1, 0.5f, 0, 1));

  engine->RunFor(1.0);
  ASSERT_TRUE(PressByPath(engine->GetScene(), "Settings/Fps"));
  EXPECT_EQ(engine->TargetFrameRate(), 30);
  EXPECT_EQ(Component<Text>("Settings/Fps/Low")->Color(), glm::vec4(1, 0.5f, 0, 1));
  // vec4(1) sets the four components to 1, which is the authored default colour.
  EXPECT_EQ(Component<Text>("Settings/Fps/High")->Color(), glm::vec4(1));

  Open();
  EXPECT_EQ(engine->TargetFrameRate(), 30);
  EXPECT_TRUE(FPSHandler::LowFPSActive(*engine));
  EXPECT_EQ(store->GetInt("FPSSaveData"), 1);
}

TEST_F(SettingsTest, FirstRunLanguageComesFromTheDevice) {
  struct Case {
    const char* device;
    int index;
  } cases[] = {{"ru-RU", 1}, {"it_IT.UTF-8", 2}, {"en-GB", 0}, {"de-DE", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    // Each case must be a first run, or the LocaleKey stored by the previous one would win over
    // the device. The store and the engine go before the folder, so neither still works with files
    // that are being deleted.
    store.reset();
    engine.reset();
    std::filesystem::remove_all(folder.Path());
    Open(c.device);
    EXPECT_EQ(store->GetInt("LocaleKey", -1), c.index);
    EXPECT_EQ(engine->Localization().SelectedLocaleIndex(), c.index);
    EXPECT_EQ(Component<Dropdown>("Settings/Language")->Value(), c.index);
  }
}

TEST_F(SettingsTest, APickedLanguageSurvivesARestartAndTextsFollowIt) {
  Open("ru-RU");
  EXPECT_EQ(store->GetInt("LocaleKey", -1), 1);
  EXPECT_EQ(Component<Text>("Settings/Title")->GetText(), "Настройки");

  int changes = 0;
  Connection c = LocaleSelector::ChangeLanguageHandler(*engine).Subscribe([&] { ++changes; });
  // Changing the dropdown is enough: it applies the language, stores it, raises the event once and
  // updates the title.
  Component<Dropdown>("Settings/Language")->SetValue(2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(store->GetInt("LocaleKey"), 2);
  EXPECT_EQ(Component<Text>("Settings/Title")->GetText(), "Impostazioni");

  // The device still reports Russian, so Italian can come only from the store.
  Open("ru-RU");
  EXPECT_EQ(store->GetInt("LocaleKey"), 2) << "the device's language only decides the first run";
  EXPECT_EQ(engine->Localization().SelectedLocaleIndex(), 2);
  EXPECT_EQ(Component<Text>("Settings/Title")->GetText(), "Impostazioni");
}

TEST_F(SettingsTest, TheLanguageButtonCyclesThroughTheThreeLanguages) {
  Open();
  std::vector<int> seen;
  // Four presses for three languages, so the sequence has to wrap: from 0 it goes to 1, 2, 0 and
  // 1.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(PressByPath(engine->GetScene(), "Settings/NextLanguage"));
    seen.push_back(engine->Localization().SelectedLocaleIndex());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(store->GetInt("LocaleKey"), 1);
}

TEST_F(SettingsTest, TheLanguageWaitsForTheTextsToLoad) {
  // Without loaded texts the selector has to keep its change pending, which is the state this test
  // needs.
  StartRun("it-IT", /*loadTexts=*/false);
  Build(SettingsWindow());
  auto* selector = Component<LocaleSelector>("Settings/Language");
  EXPECT_TRUE(selector->ChangeInProgress());
  EXPECT_EQ(engine->Localization().SelectedLocaleIndex(), 0);
  // Asks for Russian while Italian is still pending. The request is not queued, so the final index
  // is 2 and not 1.
  Component<Dropdown>("Settings/Language")->SetValue(1);
  Step();
  EXPECT_EQ(engine->Localization().SelectedLocaleIndex(), 0) << "nothing is applied before the texts are there";

  engine->Localization().LoadFolder(GLOOP_SOURCE_DIR "/data/locales");
  // The selector notices the loaded texts during a frame, so the pending change takes effect here
  // and not inside LoadFolder.
  Step();
  EXPECT_FALSE(selector->ChangeInProgress());
  EXPECT_EQ(engine->Localization().SelectedLocaleIndex(), 2) << "the change asked during the wait was dropped";
  EXPECT_EQ(Component<Text>("Settings/Title")->GetText(), "Impostazioni");
}

TEST_F(SettingsTest, AStoredLanguageThatNamesNoLocaleFallsBackToEnglish) {
  StartRun("ru-RU");
  // There are three locales, 0 to 2, so 7 names none.
  store->SetInt("LocaleKey", 7);
  LogCapture log;
  Build(SettingsWindow());
  EXPECT_EQ(engine->Localization().SelectedLocaleIndex(), 0);
  // The fallback is written back as 0. It is not the device's Russian, index 1, because a stored
  // value exists and this is no first run.
  EXPECT_EQ(store->GetInt("LocaleKey", -1), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'LocaleKey'"));
}

}  // namespace
}  // namespace gloop::testing
