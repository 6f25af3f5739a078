/*
 * Checks the level bar of the HUD against the experience system it displays. StartScene
 * initialises the system from the store and then builds the bar from JSON; afterwards points reach
 * the bar through the system, never directly. Texts change at once, while the slider moves over
 * the following frames. Values that should count as saved have to be in the store before
 * StartScene.
 */
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "game/progression/LevelPlayerHandler.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/ScreenFixture.h"

namespace gloop {
namespace {

// BackWord starts inactive, so when a test finds it shown, the handler has switched it on.
constexpr const char* kBar = R"({"name": "LevelBar", "components": [
  {"type": "RectTransform"},
  {"type": "LevelPlayerHandler", "fields": {"_sliderLvl": "./Bar", "_textExp": "./Bar/Exp", "_textLvl": "./Level", "_backWord": "./BackWord"}}],
 "children": [
  {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider", "fields": {"interactable": false}}],
   "children": [{"name": "Exp", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
  {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"name": "BackWord", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";

// The HUD's level bar over the run's experience system; past the tutorial a level costs 100 points
// (the line "LevelUpgrade" priced 2 * 50 at its first level).
class LevelBarTest : public testing::ScreenTest {
 protected:
  LevelBarTest() {
    engine.SetStore(&saved);
    PlayerProperty& levels = testing::AddProperty(engine, "PlayerLevel", 0.0f);
    line = &testing::AddLine(engine, levels, "LevelUpgrade");
    testing::SetCost(*line, 50.0f);
  }
  // The game scene's start: the experience system first, then the HUD.
  void StartScene() {
    // The system needs its line before Init, and the bar is built last so that it finds levels and
    // points ready.
    experience = &ExperienceSystem(engine);
    experience->LevelData = line;
    experience->Init();
    // A test may start the scene more than once; the old bar has to be gone, which takes a frame,
    // before a new one with the same path is made.
    if (GameObject* old = scene.Find("Canvas/LevelBar")) scene.Destroy(*old);
    Frame();
    InstantiateDocument(engine, Json::parse(kBar), canvas, "test");
    Frame();
  }
  Slider& Bar() { return *At("Canvas/LevelBar/Bar").GetComponent<Slider>(); }

  MemoryKeyValueStore saved;
  PropertyChild* line;
  PlayerExperience* experience = nullptr;
};

TEST_F(LevelBarTest, TheBarShowsTheTutorialLevelAndGlidesTowardThePoints) {
  StartScene();
  EXPECT_EQ(TextAt("Canvas/LevelBar/Level"), "0");
  EXPECT_EQ(TextAt("Canvas/LevelBar/Bar/Exp"), "0 / 4");
  EXPECT_EQ(Bar().MaxValue(), 4.0f);

  experience->AddExpirience(3);
  EXPECT_EQ(TextAt("Canvas/LevelBar/Bar/Exp"), "3 / 4");
  EXPECT_EQ(Bar().Value(), 0.0f) << "the bar moves with the frames, not with the event";
  Frame();
  // The first frame covers a sixtieth of the way from 0 to 3, which is 0.05.
  EXPECT_NEAR(Bar().Value(), 3.0f / 60.0f, 1e-4f);
  engine.RunFor(10.0);
  EXPECT_NEAR(Bar().Value(), 3.0f, 1e-3f);

  // 3 + 1 reaches the tutorial's 4 points exactly: the level rises to 1, the points restart at 0,
  // and the next level needs 100.
  experience->AddExpirience(1);
  EXPECT_EQ(TextAt("Canvas/LevelBar/Level"), "1");
  EXPECT_EQ(TextAt("Canvas/LevelBar/Bar/Exp"), "0 / 100");
  EXPECT_EQ(Bar().MaxValue(), 100.0f);
}

TEST_F(LevelBarTest, TheBackWordShowsFromEightyPercent) {
  // Marks the tutorial level as done, so each start below begins at level 1 with 100 points to
  // gain.
  saved.SetInt("LevelTutor", 1);
  struct Case {
    const char* points;
    bool shown;
  };
  // 80 of 100 is the first value that shows the word and 79 the last that does not. Shown and
  // hidden cases alternate, so a state left over from the case before would be noticed. Loading
  // 100 of 100 does not raise the level by itself.
  for (Case c : {Case{"80", true}, Case{"79", false}, Case{"100", true}, Case{"0", false}}) {
    SCOPED_TRACE(c.points);
    saved.SetString("expValue", c.points);
    StartScene();
    ASSERT_EQ(experience->ExperienceToLvlUp(), 100u);
    EXPECT_EQ(TextAt("Canvas/LevelBar/Level"), "1");
    EXPECT_EQ(TextAt("Canvas/LevelBar/Bar/Exp"), std::string(c.points) + " / 100");
    EXPECT_EQ(Shown("Canvas/LevelBar/BackWord"), c.shown);
  }
}

}  // namespace
}  // namespace gloop
