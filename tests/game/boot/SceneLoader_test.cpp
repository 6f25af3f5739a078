/*
 * Checks the two ends of the change from boot screen to game, and a guard on the settings window.
 * The scene loader runs on the shared boot fixture with scene files written to a temporary data
 * root; the post-loading panel and the localization guard run on bare engines, where clock and
 * events are driven by hand. Objects are looked up by name or id to tell which scene is up.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "BootStepsFixture.h"
#include "TempFolder.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/boot/AwaitToLoadLocalization.h"
#include "game/boot/BootScene.h"
#include "game/settings/SettingsState.h"
#include "game/boot/PostLoadingScreen.h"
#include "game/boot/SceneLoader.h"

namespace gloop {
namespace {

struct SceneLoaderTest : testing_support::BootStepsFixture {
  TempFolder data{"gloop-scenes"};
  // The base set-up comes first because it registers types on the engine. The data root has to be
  // set before a test boots, since the loader looks for its scene file under it.
  void SetUp() override {
    BootStepsFixture::SetUp();
    std::filesystem::create_directories(data / "scenes");
    engine.Service<BootSettings>().dataRoot = data.path;
  }
};

TEST_F(SceneLoaderTest, GameSceneReplacesTheBootSceneNoSoonerThanHalfASecond) {
  data.Write("scenes/Game.json", R"({"objects": [{"name": "Marker"}]})");
  Boot<SceneLoader>();
  // Without this report the marker step would wait forever and the scene step would not start.
  after->reportOnLoad = true;  // the scene step always runs last; the marker step goes first
  RunSeconds(0.48);
  EXPECT_NE(engine.GetScene().Find("Boot"), nullptr);
  EXPECT_EQ(engine.GetScene().Find("Marker"), nullptr);
  // With a fixed step of 0.02 s, 24 steps have passed before this line and 26 after it, so the
  // swap falls between 0.48 and 0.52 s.
  RunSeconds(0.04);
  EXPECT_EQ(engine.GetScene().Find("Boot"), nullptr);
  EXPECT_NE(engine.GetScene().Find("Marker"), nullptr);
}

TEST_F(SceneLoaderTest, MissingOrDamagedSceneHoldsTheBootScreenNamingTheFile) {
  // The empty body stands for a missing file, because nothing is written for it; the other is JSON
  // cut off in the middle.
  for (const char* body : {"", "{\"objects\": ["}) {
    SCOPED_TRACE(body);
    std::filesystem::remove(data / "scenes/Game.json");
    if (*body) data.Write("scenes/Game.json", body);
    // The held boot object of the previous round has to go, or the lookup of "Boot" below could
    // find the old one.
    engine.GetScene().DestroyAll();
    auto* step = Boot<SceneLoader>();
    after->reportOnLoad = true;
    RunSeconds(0.6);
    ASSERT_TRUE(manager->IsHeld());
    EXPECT_NE(manager->HeldLine().find("Failed to load a scene"), std::string::npos);
    EXPECT_NE(manager->HeldLine().find(step->ScenePath()), std::string::npos);
    EXPECT_NE(engine.GetScene().Find("Boot"), nullptr);
  }
}

TEST(PostLoadingScreen, HidesThePanelFourSecondsAfterCreationAtAnyFrameRate) {
  for (int fps : {30, 60, 144}) {
    SCOPED_TRACE(fps);
    Engine engine;
    Scene& scene = engine.GetScene();
    scene.BeginBuild();  // as a scene file builds it: fields are set before the objects wake
    GameObject& root = scene.CreateObject("PostLoading");
    GameObject& panel = scene.CreateObject("LoadingPanel", &root);
    panel.SetActive(false);
    root.AddComponent<PostLoadingScreen>()->LoadingPanel.id = panel.Id();
    scene.EndBuild();
    // The panel was switched off above, so being active here shows that waking the component
    // turned it on.
    EXPECT_TRUE(panel.ActiveSelf());
    while (engine.Time().TimeAsDouble() < 3.95) engine.Frame(1.0 / fps);
    // The loop overshoots 3.95 by less than a frame, about 0.033 s at 30 frames a second, so the
    // clock still reads under 4.
    EXPECT_TRUE(panel.ActiveSelf());
    while (engine.Time().TimeAsDouble() < 4.05) engine.Frame(1.0 / fps);
    EXPECT_FALSE(panel.ActiveSelf());
  }
}

TEST(AwaitToLoadLocalization, HidesTheSettingsWindowAtTheFirstLanguageAndLeaves) {
  Engine engine;
  GameObject& menu = engine.GetScene().CreateObject("Settings");
  GameObject& guardObject = engine.GetScene().CreateObject("Guard");
  auto* guard = guardObject.AddComponent<AwaitToLoadLocalization>();
  guard->_seetingMenu.id = menu.Id();
  engine.Frame(0.02);
  EXPECT_TRUE(menu.ActiveSelf());
  SettingsState& events = engine.Service<SettingsState>();
  events.ChangeLanguageHandler.Raise();
  // The window closes inside Raise; the component itself is gone after the next frame, and its
  // subscription with it.
  EXPECT_FALSE(menu.ActiveSelf());
  engine.Frame(0.02);
  EXPECT_EQ(guardObject.GetComponent<AwaitToLoadLocalization>(), nullptr);
  EXPECT_EQ(events.ChangeLanguageHandler.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace gloop
