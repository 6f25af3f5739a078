/*
 * Plays the tutorial from the outside, by raising the events it listens to and reading the HUD,
 * the compass and the store. In the first run a kill hides the compass, the level-up returns it to
 * the base, an unload reveals the upgrade button with its hint, and a tap on the tutorial element
 * passes to that button and frees the listed ones. The quest button is a separate step that can
 * outlive the others and finish in a later run. `StartGame` rebuilds the scene for every run,
 * while the store carries the steps reached from one run to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestFixture.h"
#include "engine/AssetDatabase.h"
#include "engine/Scene.h"
#include "engine/localization/Localizer.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/ProgressionContext.h"
#include "game/quests/GameTutorial.h"
#include "game/resources/Cargo.h"
#include "support/FakeCompass.h"

namespace gloop::questtest {
namespace {

using testing_support::FakeCompass;

// A HUD with the tutorial element, the upgrade, quest, shop and two listed buttons, a compass
// pointing at the base (radius 6), and the tutorial zone.
class GameTutorialTest : public QuestTest {
 protected:
  // The aim of 2 keeps the quest unfinished when it is taken, so the quest button's test depends
  // on the taking alone.
  GameTutorialTest() { Author("Kill", "KillQuestTask", {{"id", 1}, {"aim", 2}, {"enemyTypeKey", "Guard"}}); }

  // Builds the HUD in dependency order: an object must exist before `ref` looks it up by path, and
  // all the tutorial's fields are set before the closing frame, the first to run with it in the
  // scene. Calling it again after `Quit` gives a new scene, so pointers from the previous run must
  // not be kept.
  void StartGame() {
    Start();
    Scene& scene = engine->GetScene();
    GameObject& base = scene.CreateObject("Base");
    base.AddComponent<SphereCollider>()->radius = 6.0f;
    scene.CreateObject("TutorialZone");
    GameObject& hud = scene.CreateObject("HUD");
    for (const char* name : {"Upgrade", "Quests", "Shop", "Map", "Evolution", "Hint"}) {
      GameObject& b = scene.CreateObject(name, &hud);
      b.AddComponent<RectTransform>();
      b.AddComponent<Button>();
    }
    GameObject& compassObject = scene.CreateObject("Compass", &hud);
    compassObject.AddComponent<Image>();
    compassObject.AddComponent<Text>();
    compass = compassObject.AddComponent<FakeCompass>();
    compass->SetPlayerBase(&base);
    compass->radius = 6.0f;
    // Each run has a new upgrade button, so the count starts again and the subscription is
    // replaced.
    upgradePresses = 0;
    _upgradePressed = Find("HUD/Upgrade")->GetComponent<Button>()->OnClick.Subscribe([this] { ++upgradePresses; });

    GameObject& element = scene.CreateObject("Tutorial", &hud);
    element.AddComponent<RectTransform>();
    // Starts disabled so that the upgrade step can be seen to enable it.
    element.AddComponent<Image>()->SetEnabled(false);
    element.AddComponent<Button>();
    tutorial = element.AddComponent<GameTutorial>();
    auto ref = [&](const char* path) { return ObjectRef{Find(path)->Id()}; };
    tutorial->images = {Ref<Image>(&scene, compassObject.GetComponent<Image>()->Id(), compassObject.GetComponent<Image>())};
    tutorial->text = Ref<Text>(&scene, compassObject.GetComponent<Text>()->Id(), compassObject.GetComponent<Text>());
    tutorial->ugradeButton = ref("HUD/Upgrade");
    tutorial->questButton = ref("HUD/Quests");
    tutorial->shopButton = ref("HUD/Shop");
    // "HUD/Shop" is left out of this list, and the first test uses it to show that other buttons
    // are not hidden.
    tutorial->listButtons = {ref("HUD/Map"), ref("HUD/Evolution")};
    auto* upgrade = Find("HUD/Upgrade")->GetComponent<Button>();
    tutorial->target = Ref<Button>(&scene, upgrade->Id(), upgrade);
    tutorial->clickImage = ref("HUD/Hint");
    // Hidden by hand, so the hint becomes visible later because a step showed it.
    Find("HUD/Hint")->SetActive(false);
    tutorial->compass = ref("HUD/Compass");
    tutorial->spawner = ref("TutorialZone");
    engine->Frame(0.02);
  }
  // Hidden elements are read through this too, so it relies on the scene's search reaching
  // inactive objects. A wrong path gives a null pointer that the helpers below do not check.
  GameObject* Find(const char* path) { return engine->GetScene().Find(path); }
  bool Visible(const char* path) { return Find(path)->ActiveSelf(); }
  float CompassAlpha() { return Find("HUD/Compass")->GetComponent<Image>()->Alpha(); }
  void LevelUp() { ExperienceSystem(*engine).OnLevelUp.Raise(); }
  // Raises the cargo's event directly; no cargo has to be carried or removed.
  void Unload() { GameManager::Registry(*engine).PlayerCargo->RemoveCargoEvent.Raise(); }
  // Looks the component up again instead of using `tutorial`, which would dangle once the
  // component has been removed.
  bool TutorialAlive() { return Find("HUD/Tutorial")->GetComponent<GameTutorial>() != nullptr; }

  FakeCompass* compass = nullptr;
  GameTutorial* tutorial = nullptr;
  int upgradePresses = 0;

 private:
  Connection _upgradePressed;
};

TEST_F(GameTutorialTest, TheFirstRunGoesKillThenUnloadThenTheUpgradeTap) {
  StartGame();
  for (const char* path : {"HUD/Upgrade", "HUD/Quests", "HUD/Map", "HUD/Evolution"}) EXPECT_FALSE(Visible(path)) << path;
  EXPECT_TRUE(Visible("HUD/Shop")) << "buttons not listed stay";
  EXPECT_EQ(compass->GetPlayerBase(), Find("TutorialZone"));
  EXPECT_EQ(compass->radius, 4.0f);

  engine->Service<QuestEvents>().FirstEnemyKillForTutorial.Raise();
  EXPECT_EQ(CompassAlpha(), 0.0f) << "the first kill hides the compass";
  LevelUp();
  EXPECT_EQ(CompassAlpha(), 1.0f);
  EXPECT_EQ(compass->GetPlayerBase(), Find("Base")) << "back to the base after the first level-up";
  EXPECT_EQ(compass->radius, 6.0f);
  EXPECT_EQ(store->GetInt("TutorialKill"), 1);
  // The first level-up has already finished the kill step, so this one must leave the hint hidden
  // until an unload.
  LevelUp();
  EXPECT_FALSE(Visible("HUD/Hint")) << "later level-ups do not bring the hint";

  tutorial->OnPointerClick();
  EXPECT_EQ(upgradePresses, 0) << "a tap before the upgrade step does nothing";
  Unload();
  EXPECT_TRUE(Visible("HUD/Upgrade"));
  EXPECT_TRUE(Visible("HUD/Hint"));
  EXPECT_TRUE(Find("HUD/Tutorial")->GetComponent<Image>()->Enabled());
  EXPECT_EQ(store->GetInt("TutorialUpgrade"), 1);
  engine->RunFor(1.0);
  EXPECT_NEAR(Find("HUD/Tutorial")->GetComponent<RectTransform>()->AnchoredPosition().y, 35.0f, 1.0f) << "the hint bobs";

  // This press goes through the scene's UI by path, unlike the direct `OnPointerClick` call above,
  // so it also covers the element's own button.
  ASSERT_TRUE(PressByPath(engine->GetScene(), "HUD/Tutorial"));
  EXPECT_EQ(upgradePresses, 1) << "the tap goes on to the upgrade button";
  EXPECT_TRUE(Visible("HUD/Map"));
  EXPECT_TRUE(Visible("HUD/Evolution"));
  EXPECT_FALSE(Visible("HUD/Hint"));
  EXPECT_EQ(store->GetInt("TutorialLast"), 1);
  // Hidden again by hand; otherwise the button would still be visible from the tap and the last
  // check would prove nothing.
  Find("HUD/Map")->SetActive(false);
  Unload();
  EXPECT_TRUE(Visible("HUD/Map")) << "every later unload gives the buttons back";
}

TEST_F(GameTutorialTest, ARestartEndsTheTutorialWhateverStepItReached) {
  StartGame();
  // The run ends between the kill and the level-up, before "TutorialKill" is written.
  engine->Service<QuestEvents>().FirstEnemyKillForTutorial.Raise();
  Quit();
  StartGame();
  EXPECT_TRUE(Visible("HUD/Map"));
  EXPECT_TRUE(Visible("HUD/Evolution"));
  EXPECT_EQ(compass->GetPlayerBase(), Find("Base")) << "the compass is left alone";
  EXPECT_FALSE(store->HasKey("TutorialKill")) << "so the tutorial zone still spawns";
  // Both events would have moved a running tutorial forward, so raising them shows that the
  // remaining steps no longer react.
  LevelUp();
  Unload();
  EXPECT_FALSE(Visible("HUD/Hint"));
  EXPECT_FALSE(store->HasKey("TutorialUpgrade"));
}

// Uses three runs: one where nothing happens, one where taking a quest reveals the button, and one
// where the stored "TutorialQuest" shows it from the start.
TEST_F(GameTutorialTest, TheQuestButtonAppearsOnceAQuestAdvancesAlsoInALaterRun) {
  StartGame();
  EXPECT_FALSE(Visible("HUD/Quests"));
  Quit();
  StartGame();
  EXPECT_FALSE(Visible("HUD/Quests")) << "no quest has advanced yet";
  engine->Frame(0.02);
  ASSERT_TRUE(TutorialAlive()) << "only the quest step is left";
  Quest("Kill").TakeQuestTask();
  EXPECT_TRUE(Visible("HUD/Quests"));
  EXPECT_EQ(store->GetInt("TutorialQuest"), 1);
  // The component is checked for removal after one more frame, not straight after the quest is
  // taken.
  engine->Frame(0.02);
  EXPECT_FALSE(TutorialAlive());
  Quit();
  StartGame();
  EXPECT_TRUE(Visible("HUD/Quests"));
}

}  // namespace
}  // namespace gloop::questtest
