#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ShippedGame.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/core/GameRegistry.h"
#include "game/enemies/EntityHealModefire_ZoneEntityModifier.h"
#include "game/progression/PlayerExperience.h"
#include "game/resources/Cargo.h"
#include "game/world/Compass.h"
#include "platform/headless/AutoPlayer.h"

namespace gloop {
namespace {

// The first minutes of a fresh game in the shipped scene, played by the bot through the joystick and
// the buttons; the test watches what the player sees of the tutorial after each step.
class ShippedTutorial : public testing_support::ShippedGameTest {
 protected:
  GameObject* Find(const std::string& path) { return engine->GetScene().Find(path); }
  bool Shown(const std::string& path) {
    GameObject* object = Find(path);
    return object && object->ActiveInHierarchy();
  }
  float CompassAlpha() { return Find("Canvas/HUD/Compass/Arrow")->GetComponent<Graphic>()->Alpha(); }
  GameObject* CompassTarget() { return Find("Canvas/HUD/Compass")->GetComponent<Compass>()->GetPlayerBase(); }
  // Plays until `done` holds after a frame, at most `seconds` simulated seconds.
  template <typename Done>
  bool PlayUntil(AutoPlayer& bot, double seconds, Done done) {
    auto press = [this](const std::string& path) { return PressByPath(engine->GetScene(), path); };
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      bot.Think(*engine, engine->GetInput(), press);
      engine->Frame(1.0 / 60);
      if (done()) return true;
    }
    return false;
  }
};

TEST_F(ShippedTutorial, FirstKillHidesTheCompassLevelUpRestoresItAndTheUnloadShowsTheUpgradeHint) {
  const std::string hud = "Canvas/Interface/";
  const std::string upgrade = hud + "UpgradeMenuPlayer/Open", market = hud + "GreenMarket/Open";
  const std::string hint = "Canvas/Tutorial/Hand";
  for (int i = 0; i < 120; ++i) engine->Frame(1.0 / 60);
  GameRegistry& registry = GameManager::Registry(*engine);

  // A fresh start: the compass leads to the tutorial zone; the upgrade, quest and listed buttons wait.
  ASSERT_NE(Find(hint), nullptr);
  EXPECT_EQ(CompassTarget(), Find("Base/TutorialZone"));
  EXPECT_FALSE(Shown(upgrade));
  EXPECT_FALSE(Shown(market));
  EXPECT_FALSE(Shown(hud + "Quests/Open"));
  EXPECT_TRUE(Shown(hud + "Settings/Open")) << "settings are not part of the tutorial";
  EXPECT_FALSE(Shown(hint));
  EXPECT_EQ(CompassAlpha(), 1.0f);

  AutoPlayer bot(5);
  int kills = 0, levelUps = 0, unloads = 0;
  Connection killed = EntityHealModefire_ZoneEntityModifier::EnemyGlobalDie(*engine).Subscribe([&](std::string) { ++kills; });
  Connection levelled = registry.ExperienceSystem->OnLevelUp.Subscribe([&] { ++levelUps; });
  Connection unloaded = registry.PlayerCargo->RemoveCargoEvent.Subscribe([&] { ++unloads; });

  ASSERT_TRUE(PlayUntil(bot, 60, [&] { return kills > 0; })) << "no kill in the first minute";
  EXPECT_EQ(CompassAlpha(), 0.0f) << "the first kill hides the compass";
  EXPECT_EQ(levelUps, 0);

  ASSERT_TRUE(PlayUntil(bot, 120, [&] { return levelUps > 0; })) << "no level-up in the first minutes";
  EXPECT_EQ(CompassAlpha(), 1.0f) << "the level-up shows the compass again";
  EXPECT_EQ(CompassTarget(), Find("Station")) << "pointing home";
  EXPECT_FALSE(Shown(upgrade)) << "the upgrade button waits for the unload";
  EXPECT_TRUE(engine->Store().HasKey("TutorialKill"));

  unloads = 0;
  ASSERT_TRUE(PlayUntil(bot, 120, [&] { return unloads > 0; })) << "the cargo never reached the station";
  EXPECT_TRUE(Shown(upgrade)) << "the unload gives the upgrade button";
  EXPECT_TRUE(Shown(hint)) << "with the hint over it";
  EXPECT_FALSE(Shown(market)) << "the other buttons wait for the tap on the hint";

  // The player taps the hint: the upgrade window opens and the other buttons come back.
  ASSERT_TRUE(PlayUntil(bot, 10, [&] { return !Shown(hint); })) << "the bot never tapped the hint";
  EXPECT_TRUE(Shown(market));
  EXPECT_TRUE(engine->Store().HasKey("TutorialLast"));
}

}  // namespace
}  // namespace gloop
