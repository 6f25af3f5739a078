/*
 * Boots the shipped scene from its data files against a temporary save folder and checks the
 * screen through object paths, as a player would meet it. The save file is damaged before the
 * engine gets the folder path, the types are registered before the boot scene starts, and game
 * time then runs forward so that the boot list can reach the save step and hold there. A smaller
 * second test ties a slider to its percentage label without a boot scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/TempDataFolder.h"
#include "game/ads/AdsTypes.h"
#include "game/boot/BootScene.h"
#include "game/boot/BootTypes.h"
#include "game/boot/LoadSlider.h"
#include "game/boot/LoadingManager.h"
#include "game/core/GameManager.h"
#include "game/resources/InventoryData.h"

namespace gloop {
namespace {

const std::string kDataRoot = std::string(GLOOP_SOURCE_DIR) + "/data";

// The shipped boot screen on a data folder whose brain file is damaged: what the player sees and
// can press.
TEST(BootScreen, DamagedSaveShowsItsLineAndTheButtonsThatGetPastIt) {
  Log::SetStderr(false);
  testing_support::TempDataFolder folder;
  std::filesystem::create_directories(folder.SaveFolder());
  // The save folder has to exist first, because an output stream creates a file but no
  // directories.
  std::ofstream(folder.SaveFolder() + "inv_Brain", std::ios::binary) << "garbage";
  Engine engine;
  engine.SetPersistentDataPath(folder.Path());
  RegisterGameTypes(engine);
  RegisterBootTypes(engine);
  RegisterAdsTypes(engine);
  StartAtBootScene(engine, kDataRoot);
  engine.RunFor(3.0);

  Scene& scene = engine.GetScene();
  auto text = [&](const char* path) { return scene.Find(path)->GetComponent<Text>()->GetText(); };
  LoadingManager* manager = scene.Find("Boot")->GetComponent<LoadingManager>();
  ASSERT_TRUE(manager->IsHeld());
  EXPECT_EQ(text("BootCanvas/Description"), "Loading save data...");
  EXPECT_TRUE(scene.Find("BootCanvas/Error")->ActiveSelf());
  EXPECT_NE(text("BootCanvas/Error").find("inv_Brain"), std::string::npos);
  EXPECT_TRUE(scene.Find("BootCanvas/Retry")->ActiveSelf());
  EXPECT_TRUE(scene.Find("BootCanvas/SetAside")->ActiveSelf());
  // The bar eased toward what was reported (the held step's weight included) and the label follows it.
  float bar = scene.Find("BootCanvas/Bar")->GetComponent<Slider>()->Value();
  EXPECT_GT(bar, 10.0f);
  EXPECT_EQ(scene.Find("BootCanvas/Bar")->GetComponent<Slider>()->MaxValue(), float(manager->TotalWeight()));
  // The expected label is rebuilt from the bar itself and cut, not rounded: a bar at 5 of 28 is
  // 17.86 percent and reads 17%.
  EXPECT_EQ(text("BootCanvas/Percentage"), std::to_string(int(bar / float(manager->TotalWeight()) * 100.0f)) + "%");

  EXPECT_TRUE(PressByPath(scene, "BootCanvas/Retry"));
  EXPECT_TRUE(manager->IsHeld()) << "nothing changed, so it holds again";
  // Setting the file aside resumes the boot inside the button press, so the error line is gone
  // before another frame runs.
  EXPECT_TRUE(PressByPath(scene, "BootCanvas/SetAside"));
  EXPECT_FALSE(scene.Find("BootCanvas/Error")->ActiveSelf());
  EXPECT_TRUE(std::filesystem::exists(folder.SaveFolder() + "inv_Brain.damaged-1"));
  engine.RunFor(1.0);
  EXPECT_NE(scene.Find("GameManager"), nullptr);
  // The damaged amount is not salvaged: this currency starts again at zero.
  EXPECT_EQ(GameManager::Registry(engine).PlayerInventoryData->GetValue(CurrencyType::Brain), 0u);
  Log::SetStderr(true);
}

TEST(LoadSlider, ShowsTheBarsValueCutToAWholeNumber) {
  Engine engine;
  GameObject& bar = engine.GetScene().CreateObject("Bar");
  auto* slider = bar.AddComponent<Slider>();
  slider->SetMaxValue(100.0f);
  GameObject& label = engine.GetScene().CreateObject("Label");
  auto* text = label.AddComponent<Text>();
  label.AddComponent<LoadSlider>()->_slider = Ref<Slider>(&engine.GetScene(), slider->Id(), slider);
  // One frame runs before the first value is set; after it the label follows SetValue directly,
  // with no further frame.
  engine.Frame(0.02);
  slider->SetValue(42.9f);
  // 42.9 would round to 43, so 42 shows that the fraction is dropped.
  EXPECT_EQ(text->GetText(), "42%");
  slider->SetValue(100.0f);
  EXPECT_EQ(text->GetText(), "100%");
}

}  // namespace
}  // namespace gloop
