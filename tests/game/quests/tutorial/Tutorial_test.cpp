/*
 * Plays the tutorial step by step in a small scene: the compass is turned to the tutorial zone, a
 * level-up turns it back to the base, the next cargo unload shows the hint and stores a key, and a
 * tap on the hint presses the upgrade button. The steps are driven by raising the experience and
 * cargo events directly. The settings store belongs to the fixture and outlives each engine, so a
 * key set in one run is seen by the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/ProgressionContext.h"
#include "game/quests/tutorial/Tutorial.h"
#include "game/resources/Cargo.h"
#include "game/resources/ResourcesTypes.h"
#include "support/FakeCompass.h"

namespace gloop {
namespace {

using testing_support::FakeCompass;

// Runs of the game scene on one settings store: a base (sphere radius 6) the compass points at, the
// tutorial zone, the upgrade button, and the hint element with its picture.
class TutorialTest : public ::testing::Test {
 protected:
  TutorialTest() { Log::SetStderr(false); }
  ~TutorialTest() override {
    // The engine goes first, so anything it logs while shutting down stays off stderr as well.
    engine.reset();
    Log::SetStderr(true);
  }

  // Builds a fresh engine and scene on the same store. The experience is added before the Tutorial
  // component exists, so the component meets the reached level when it starts.
  void StartRun(int levelUps = 0) {
    // The connection belongs to a button of the old scene, so it is dropped before that engine is
    // destroyed.
    _pressed.Reset();
    engine.reset();
    engine = std::make_unique<Engine>();
    RegisterResourcesTypes(*engine);
    engine->SetStore(&store);
    for (int i = 0; i < levelUps; ++i) ExperienceSystem(*engine).AddExpirience(PlayerExperience::kTutorialExperience);
    Scene& scene = engine->GetScene();
    GameObject& base = scene.CreateObject("Base");
    base.AddComponent<SphereCollider>()->radius = 6.0f;
    scene.CreateObject("TutorialZone");
    compass = scene.CreateObject("Compass").AddComponent<FakeCompass>();
    compass->SetPlayerBase(&base);
    compass->radius = 6.0f;
    auto* upgrade = scene.CreateObject("Upgrade").AddComponent<Button>();
    presses = 0;
    _pressed = upgrade->OnClick.Subscribe([this] { ++presses; });
    GameObject& hint = scene.CreateObject("ClickImage");
    // The picture and the hint's Image both start hidden, so HintShown is true only once the
    // tutorial has switched on both.
    hint.SetActive(false);

    GameObject& element = scene.CreateObject("Hint");
    element.AddComponent<RectTransform>();
    element.AddComponent<Image>()->SetEnabled(false);
    element.AddComponent<Button>();
    tutorial = element.AddComponent<Tutorial>();
    tutorial->target = Ref<Button>(&scene, upgrade->Id(), upgrade);
    tutorial->clickImage = ObjectRef{hint.Id()};
    tutorial->compass = ObjectRef{compass->gameObject().Id()};
    tutorial->spawner = ObjectRef{scene.Find("TutorialZone")->Id()};
    // Lets the tutorial start, so tests find the compass already turned to the zone.
    engine->Frame(0.02);
  }
  GameObject* Find(const char* path) { return engine->GetScene().Find(path); }
  // Raises the event alone; no experience is added, so repeated calls need no further amounts.
  void LevelUp() { ExperienceSystem(*engine).OnLevelUp.Raise(); }
  void Unload() { GameManager::Registry(*engine).PlayerCargo->RemoveCargoEvent.Raise(); }
  bool HintShown() { return Find("Hint")->GetComponent<Image>()->Enabled() && Find("ClickImage")->ActiveSelf(); }
  bool Tap() { return Find("Hint")->GetComponent<Button>()->Press(); }
  // Looks the hint up again instead of using the tutorial pointer, which may point to a destroyed
  // component; a missing object and a missing component both count as ended.
  bool TutorialAlive() {
    GameObject* hint = Find("Hint");
    return hint && hint->GetComponent<Tutorial>();
  }

  MemoryKeyValueStore store;
  std::unique_ptr<Engine> engine;
  FakeCompass* compass = nullptr;
  Tutorial* tutorial = nullptr;
  int presses = 0;

 private:
  Connection _pressed;
};

TEST_F(TutorialTest, CompassToTheZoneThenBackAtLevelUpThenTheHintAtUnloadThenTheTap) {
  StartRun();
  EXPECT_EQ(compass->GetPlayerBase(), Find("TutorialZone"));
  EXPECT_EQ(compass->radius, 4.0f);

  // The same event that later brings the hint has no effect yet, because the level-up step has to
  // come first.
  Unload();
  EXPECT_FALSE(HintShown()) << "an unload before the level-up is no hint step";
  Tap();
  EXPECT_EQ(presses, 0) << "a tap before the hint does nothing";

  LevelUp();
  EXPECT_EQ(compass->GetPlayerBase(), Find("Base"));
  EXPECT_EQ(compass->radius, 6.0f) << "the base's own sphere radius";
  EXPECT_FALSE(HintShown());
  EXPECT_FALSE(store.HasKey(Tutorial::TutorailUpgrade));

  Unload();
  EXPECT_TRUE(HintShown());
  EXPECT_EQ(store.GetInt(Tutorial::TutorailUpgrade), 1);
  // The position at the moment the hint appears is the base for the bob, so only the movement is
  // measured.
  const glm::vec2 rest = Find("Hint")->GetComponent<RectTransform>()->AnchoredPosition();
  engine->RunFor(1.0);
  EXPECT_NEAR(Find("Hint")->GetComponent<RectTransform>()->AnchoredPosition().y - rest.y, 35.0f, 1.0f) << "bobs 35 up in a second";

  LevelUp();
  Unload();
  EXPECT_EQ(compass->GetPlayerBase(), Find("Base")) << "later level-ups leave the compass alone";

  Tap();
  EXPECT_EQ(presses, 1) << "the tap goes on to the upgrade button";
  engine->Frame(0.02);
  EXPECT_EQ(Find("Hint"), nullptr) << "the hint is gone";
}

TEST_F(TutorialTest, ALaterStartEndsTheTutorialOnlyAtLevelZero) {
  // The key alone does not decide: at level 0 the tutorial ends itself, while the run with one
  // level-up keeps it.
  store.SetInt(Tutorial::TutorailUpgrade, 1);
  StartRun();
  engine->Frame(0.02);
  EXPECT_FALSE(TutorialAlive());
  EXPECT_EQ(compass->GetPlayerBase(), Find("Base")) << "the compass keeps its target";
  EXPECT_EQ(compass->radius, 6.0f);

  // Past level 0 the guide takes the compass again at every start; whether it is placed in the scene
  // at all is the scene's choice. The stored key lets a tap through at once.
  StartRun(1);
  EXPECT_TRUE(TutorialAlive());
  EXPECT_EQ(compass->GetPlayerBase(), Find("TutorialZone"));
  Tap();
  EXPECT_EQ(presses, 1) << "the key is there, so the tap counts";
}

TEST_F(TutorialTest, ADisabledTutorialFollowsNoEvent) {
  StartRun();
  // Disabled only after the start, so the compass is already on the zone and has to stay there;
  // with the events ignored, no key is written either.
  Find("Hint")->SetActive(false);
  LevelUp();
  EXPECT_EQ(compass->GetPlayerBase(), Find("TutorialZone"));
  Unload();
  EXPECT_FALSE(store.HasKey(Tutorial::TutorailUpgrade));
}

}  // namespace
}  // namespace gloop
