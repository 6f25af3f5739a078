/*
 * Runs the slime's health through a small scene built from JSON, with two rooms, a health bar, a
 * death screen, a settings window and a camera flash. Start must come first in a test, since it
 * loads the scene and fills the pointers the tests use. Damage goes in through EntityHealth, and
 * its effects are read from the controller, the interface, the cargo, the rooms and the flash.
 * Effects expected at once are checked without running a frame, while healing, easing and delayed
 * hiding need simulated time.
 */
#include <gtest/gtest.h>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/Input.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/TypeRegistry.h"
#include "engine/render_model/Vignette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/health/EntityHealth.h"
#include "game/player/DeadScreen.h"
#include "game/player/PlayerArmorEntityHealthModifier.h"
#include "game/player/SlimeHealthController.h"
#include "game/player/SlimePlayerController.h"
#include "game/player/VignetteEffectPlayerHP.h"
#include "game/resources/Cargo.h"
#include "game/resources/ResourcesTypes.h"
#include "game/settings/SettingsMenuHandler.h"
#include "game/settings/SettingsTypes.h"
#include "game/world/Room.h"
#include "game/world/RoomsController.h"
#include "game/world/WorldFixture.h"

namespace gloop {
namespace {

using testing::WorldRun;

// The base (room 1, holding basePosition) and a lab (room 2) where the slime stands, the death screen
// with its entry list, the camera's hit flash, and the registry.
struct SlimeHealth : ::testing::Test {
  // Sets up the store, the properties and the template before loading the scene, then runs one
  // frame so that its objects have started before a test acts.
  void Start(float hitPoints = 100.0f, float regen = 0.0f, float armor = 0.0f) {
    // Matches the id of the Lab room, so the slime begins away from the base and a respawn there
    // is a real change of room.
    store.SetInt("playerRoomSaveID", 2);
    run.AddSlimeProperties(5.0f, hitPoints, regen, armor, 50.0f);
    run.engine.Templates().Add("UI/LostCurrency", {{"name", "Entry"}});
    Json slime = testing::SlimeObject();
    // The shared slime object is adapted here: only its health controller gets these fields, whose
    // paths name objects in the array loaded below.
    for (Json& c : slime["components"])
      if (c["type"] == "SlimeHealthController")
        c["fields"] = {{"deathScreen", "DeadScreen"},
                       {"canvas", "Canvas"},
                       {"healthSlider", "HUD/Bar"},
                       {"currentHealthText", "HUD/Numbers"}};
    run.Load(Json::array({
        {{"name", "GameManager"}, {"components", {{{"type", "GameManager"}}}}},
        testing::RoomControllerObject({"Base", "Lab"}),
        testing::RoomObject("Base", 1, 0, {"Lab"}),
        testing::RoomObject("Lab", 2, 20, {"Base"}),
        slime,
        {{"name", "Main Camera"},
         {"tag", "MainCamera"},
         {"components",
          {{{"type", "Vignette"}},
           {{"type", "VignetteEffectPlayerHP"}, {"fields", {{"GlobalVolume", "Main Camera"}}}}}}},
        {{"name", "DeadScreen"},
         {"active", false},
         {"components",
          {{{"type", "DeadScreen"},
            {"fields",
             {{"slimeHealthController", "Slime"},
              {"CurrencyDeadTemplate", "UI/LostCurrency"},
              {"ParentCurrencyEntries", "DeadScreen/Entries"},
              {"respawnButton", "DeadScreen/Respawn"}}}}}},
         {"children", {{{"name", "Entries"}}, {{"name", "Respawn"}, {"components", {{{"type", "Button"}}}}}}}},
        {{"name", "HUD"},
         {"children",
          {{{"name", "Bar"}, {"components", {{{"type", "Slider"}}}}},
           {{"name", "Numbers"}, {"components", {{{"type", "Text"}}}}}}}},
        {{"name", "Canvas"},
         {"children",
          {{{"name", "Settings"},
            {"components", {{{"type", "SettingsMenuHandler"}, {"fields", {{"SettingsMenu", "Canvas/Settings/Menu"}}}}}},
            {"children", {{{"name", "Menu"}, {"active", false}}}}}}}},
    }));
    health = &run.Get<SlimeHealthController>("Slime");
    entity = &run.Get<EntityHealth>("Slime");
    slimeController = &run.Get<SlimePlayerController>("Slime");
    run.Frames(1);  // scene start
  }
  Cargo& PlayerCargo() { return *GameManager::Registry(run.engine).PlayerCargo; }

  MemoryKeyValueStore store;
  // Takes the address of the store, so the store must be declared first. Members are destroyed in
  // reverse order, which keeps it alive until the run is gone.
  WorldRun run{&store};
  // Null until Start has loaded the scene. These point at components of that scene and are not
  // owned here.
  SlimeHealthController* health = nullptr;
  EntityHealth* entity = nullptr;
  SlimePlayerController* slimeController = nullptr;
};

TEST_F(SlimeHealth, AHitPointUpgradeRaisesTheMaximumAndRegenerationFillsTheGap) {
  Start(100.0f, 5.0f);
  EXPECT_EQ(health->HealthText(), "(100/100)");
  PlayerProperty& hitPoints = run.Property("HitPoints");
  hitPoints.BaseValue = 120.0f;
  // The checks up to the next run of time see the new maximum without a frame in between. Current
  // health stays at 100, because raising the maximum doesn't heal.
  hitPoints.SetPropertyValue(run.engine);
  EXPECT_EQ(health->HealthText(), "(100/120)");
  EXPECT_FLOAT_EQ(entity->Health, 100.0f);
  EXPECT_FLOAT_EQ(entity->MaxHealth, 120.0f);
  EXPECT_FLOAT_EQ(health->HealthBarMax(), 120.0f);
  EXPECT_FLOAT_EQ(run.Get<Slider>("HUD/Bar").MaxValue(), 120.0f);
  // The gap of 20 closes in steps of 0.5 about every 0.12 s, so in roughly 4.8 s. The rest of the
  // time lets the bar catch up.
  run.Seconds(6.0);
  EXPECT_EQ(health->HealthText(), "(120/120)");
  EXPECT_NEAR(run.Get<Slider>("HUD/Bar").Value(), 120.0f, 1.0f) << "the bar eases after the health";
}

TEST_F(SlimeHealth, RegenerationHealsATenthOfItsValuePerTenthOfASecondOnlyWhenHurtAndAlive) {
  Start(100.0f, 5.0f);
  int heals = 0;
  Connection c = entity->EventSystem()->OnHealed.Subscribe([&](float) { ++heals; });
  run.Seconds(1.0);
  EXPECT_EQ(heals, 0) << "nothing at full health";

  entity->processDamageToHealth(50.0f, nullptr);
  // The wall clock moves 0.02 s a frame, and a heal needs strictly more than 0.1 s since the last.
  run.Seconds(1.2);
  // At 0.02 s a frame the first moment past 0.1 s is the sixth frame, so heals come every 0.12 s.
  // That makes 10 heals in 1.2 s, each a tenth of 5, and 50 + 10 * 0.5 = 55.
  EXPECT_FLOAT_EQ(entity->Health, 55.0f);
  EXPECT_EQ(heals, 10);

  entity->processDamageToHealth(100.0f, nullptr);
  // Clears the ten heals counted above, so any heal after the lethal hit stands out.
  heals = 0;
  run.Seconds(1.0);
  EXPECT_EQ(heals, 0) << "nothing while dead";
  EXPECT_FLOAT_EQ(entity->Health, 0.0f);
}

TEST_F(SlimeHealth, DeathLosesTheCargoListsItAndRespawnBringsHalfHealthAtTheBase) {
  Start(120.0f);
  std::vector<Transaction> loot{{CurrencyType::Brain, 3}, {CurrencyType::TestTube, 1}};
  ASSERT_TRUE(PlayerCargo().AddValueToCargo(loot, 4, 0, 0, 0));
  // Confirms the starting room, without which the check for Base after the respawn would prove
  // nothing.
  ASSERT_EQ(run.Get<RoomsController>("RoomController").GetCurrentRoom(), &run.Get<Room>("Lab"));

  entity->processDamageToHealth(500.0f, nullptr);
  auto& screen = run.Get<DeadScreen>("DeadScreen");
  EXPECT_TRUE(run.Object("DeadScreen").ActiveSelf());
  EXPECT_FALSE(slimeController->isAlive);
  // The lost list must equal the loot although the cargo is already empty by now, so the screen
  // needs its own copy of the entries.
  EXPECT_EQ(screen.LostResources(), loot);
  EXPECT_EQ(run.Object("DeadScreen/Entries").Children().size(), 2u);
  EXPECT_TRUE(PlayerCargo().ListCurrencies().empty());
  EXPECT_EQ(health->HealthText(), "(0/120)");

  run.Get<Button>("DeadScreen/Respawn").OnClick.Raise();
  EXPECT_FALSE(run.Object("DeadScreen").ActiveSelf());
  EXPECT_TRUE(slimeController->isAlive);
  // Half of the maximum of 120, not half of the default 100.
  EXPECT_FLOAT_EQ(entity->Health, 60.0f);
  EXPECT_EQ(health->HealthText(), "(60/120)");
  EXPECT_EQ(run.Get<Text>("HUD/Numbers").GetText(), "(60/120)");
  EXPECT_EQ(run.Object("Slime").transform().Position(), glm::vec3(0.0f)) << "the base position";
  // The click moves the slime at once, and the current room is checked after one more frame.
  run.Frames(1);
  EXPECT_EQ(run.Get<RoomsController>("RoomController").GetCurrentRoom(), &run.Get<Room>("Base"));

  // The second death must replace the list and its entry objects, not add to those of the first.
  entity->processDamageToHealth(500.0f, nullptr);
  EXPECT_TRUE(screen.LostResources().empty()) << "a second death with an empty cargo";
  EXPECT_TRUE(run.Object("DeadScreen/Entries").Children().empty()) << "the first death's entries are gone";
}

TEST_F(SlimeHealth, DeathClosesTheOpenWindowsBeforeTheSoundTheScreenAndTheSlimeGoOff) {
  // Registered before Start, because the scene it loads names a SettingsMenuHandler component that
  // this test then fetches and opens.
  RegisterSettingsTypes(run.engine);
  RegisterResourcesTypes(run.engine);
  Start();
  auto& window = run.Get<SettingsMenuHandler>("Canvas/Settings");
  window.OpenWindow();
  run.Seconds(0.5);
  ASSERT_TRUE(window.IsOpen());
  ASSERT_TRUE(run.Object("Canvas/Settings/Menu").ActiveSelf());

  // Both flags start at the opposite of what is expected. If Closing were never raised, the two
  // checks on them would fail instead of passing unnoticed.
  bool screenShownAtClose = true, slimeAliveAtClose = false;
  Connection closing = window.Closing.Subscribe([&] {
    screenShownAtClose = run.Object("DeadScreen").ActiveSelf();
    slimeAliveAtClose = slimeController->isAlive;
  });
  entity->processDamageToHealth(500.0f, nullptr);
  EXPECT_FALSE(window.IsOpen());
  EXPECT_FALSE(screenShownAtClose) << "the window closes before the death screen shows";
  EXPECT_TRUE(slimeAliveAtClose) << "and before the slime is switched off";
  EXPECT_TRUE(run.Object("DeadScreen").ActiveSelf());
  // The window counts as closed immediately, but its menu object stays active for a short delay
  // and is checked only after this half second.
  run.Seconds(0.5);
  EXPECT_FALSE(run.Object("Canvas/Settings/Menu").ActiveSelf()) << "hidden once its closing delay has passed";
}

TEST_F(SlimeHealth, EnemiesFindTheSlimeInTheRegistryAsTheirTarget) {
  Start();
  // The registry holds the player controller, and enemies see it through the IEnemyTarget
  // interface. The cast gives null if the controller stops implementing it.
  auto* target = dynamic_cast<IEnemyTarget*>(GameManager::Registry(run.engine).SlimePlayerController.Get());
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->TargetHealth(), entity);
  target->TargetHealth()->processDamageToHealth(30.0f, nullptr);
  EXPECT_FLOAT_EQ(target->CurrentHealth(), 70.0f);
  EXPECT_EQ(target->TargetPosition(), run.Object("Slime").transform().Position());
  EXPECT_FALSE(target->IsImmortal());
  slimeController->SetImmortal(true);
  EXPECT_TRUE(target->IsImmortal());
}

TEST_F(SlimeHealth, TheDeveloperKeysHealTwoAndHitTwoOncePerPress) {
  Start();
  // Leaves 1 hit point, enough room below the maximum for the heal of 2 to show in full, giving 3.
  entity->processDamageToHealth(99.0f, nullptr);
  run.engine.GetInput().PressKey("Z");
  run.engine.Frame(0.06);  // three physics steps in one frame: still one heal
  EXPECT_FLOAT_EQ(entity->Health, 3.0f);
  // The first press takes 3 down to 1. The second takes 2 from 1, and health stops at 0 instead of
  // going negative.
  run.engine.GetInput().PressKey("X");
  run.Frames(1);
  run.engine.GetInput().PressKey("X");
  run.Frames(1);
  EXPECT_FLOAT_EQ(entity->Health, 0.0f);
  EXPECT_FALSE(slimeController->isAlive) << "lethal damage with the slime as sender";
}

TEST_F(SlimeHealth, ArmourTakesItsPercentageOffEveryHit) {
  struct Case {
    float armor, hit, lost;
  };
  Start();
  PlayerProperty& armor = run.Property("Armor");
  // With 25 armour a hit of 8 loses 8 * 0.75 = 6. Values over 100 count as full protection, so a
  // hit never heals. The fraction is dropped: 25.9 also loses 6, where an exact percentage would
  // give 5.928.
  for (Case k : {Case{0, 8, 8}, Case{25, 8, 6}, Case{100, 8, 0}, Case{150, 8, 0}, Case{25.9f, 8, 6}}) {
    SCOPED_TRACE(k.armor);
    armor.BaseValue = k.armor;
    armor.SetPropertyValue(run.engine);
    // Brings health back to 100 before each hit, because the loss below is measured from 100.
    entity->RegenerateHealth();
    entity->processDamageToHealth(k.hit, nullptr);
    EXPECT_FLOAT_EQ(100.0f - entity->Health, k.lost);
  }
}

// Two values are involved: the target intensity moves in steps of 0.25, while the vignette on
// screen eases toward it. The step checks therefore read the target.
TEST_F(SlimeHealth, TheHitFlashStacksTwoStepsStepsBackAndFades) {
  Start();
  auto& flash = run.Get<VignetteEffectPlayerHP>("Main Camera");
  auto& vignette = run.Get<Vignette>("Main Camera");
  entity->processDamageToHealth(1.0f, nullptr);
  EXPECT_FLOAT_EQ(flash.TargetIntensity(), 0.25f);
  run.Frames(2);
  entity->processDamageToHealth(1.0f, nullptr);
  EXPECT_FLOAT_EQ(flash.TargetIntensity(), 0.5f);
  run.Frames(2);
  entity->processDamageToHealth(1.0f, nullptr);
  EXPECT_FLOAT_EQ(flash.TargetIntensity(), 0.5f) << "0.75 would pass the cap of 0.6";
  EXPECT_GT(vignette.Intensity(), 0.0f) << "the screen eases toward the target";
  EXPECT_EQ(vignette.Color(), flash.TakeDamageColor);

  run.Seconds(0.2);
  EXPECT_FLOAT_EQ(flash.TargetIntensity(), 0.25f) << "one step back 0.2 s after the last step";
  // Still short of the 1 s hold that began with the step back. The next 0.2 s carries it past that
  // limit, and the target drops to 0.
  run.Seconds(0.9);
  EXPECT_FLOAT_EQ(flash.TargetIntensity(), 0.25f);
  run.Seconds(0.2);
  EXPECT_FLOAT_EQ(flash.TargetIntensity(), 0.0f) << "gone 1 s after the step back";
  EXPECT_FALSE(flash.Flashing());
  // The target is already 0 here, but the visible intensity needs time to follow, hence the wait
  // and the small tolerance.
  run.Seconds(2.0);
  EXPECT_NEAR(vignette.Intensity(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace gloop
