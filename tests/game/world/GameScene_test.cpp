#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/Input.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/TypeRegistry.h"
#include "engine/localization/Localizer.h"
#include "game/enemies/EnemySO.h"

#include "game/allies/AllieController.h"
#include "game/allies/AlliesTypes.h"
#include "game/allies/AllyEntitiesController.h"
#include "game/boot/BootTypes.h"
#include "game/camera/CameraTypes.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/health/EntityHealth.h"
#include "game/player/SlimePlayerController.h"
#include "game/progression/PlayerExperience.h"
#include "game/progression/PlayerProperty.h"
#include "game/resources/InventoryData.h"
#include "game/core/GameManager.h"
#include "game/player/tentacles/TentaclesTypes.h"
#include "game/spawning/AISpawnerInZone.h"
#include "game/spawning/SpawningTypes.h"
#include "game/GameTypes.h"
#include "game/world/Door.h"
#include "engine/ui/Text.h"
#include "game/world/Room.h"
#include "game/world/RoomsController.h"
#include "game/world/WorldFixture.h"

namespace gloop {
namespace {

// The shipped game scene with the shipped designer data: the base with its station and the lab of
// enemies behind the level door.
struct ShippedScene : ::testing::Test {
  void SetUp() override {
    // The whole game's types, as the runner registers them: the scene's interface uses most of them.
    RegisterGameTypes(run.engine);
    std::string data = std::string(GLOOP_SOURCE_DIR) + "/data";
    run.engine.Assets().LoadFolder(data + "/assets");
    run.engine.Templates().SetRoot(data + "/templates");
    run.engine.Localization().LoadFolder(data + "/locales");
  }
  void Load() {
    run.engine.LoadSceneFile(std::string(GLOOP_SOURCE_DIR) + "/data/scenes/Game.json");
    run.Frames(2);
  }
  void Buy(const char* property, float count) {
    auto* amount = run.engine.Assets().Get<PlayerProperty>(property);
    ASSERT_NE(amount, nullptr) << property;
    amount->BaseValue = amount->PropertyValue = count;
  }
  void WalkIntoTheLab() {
    run.Seconds(1.0);  // the map loader puts the slime back on its room's spawn point one second in
    run.engine.GetInput().SetJoystick({0, 1});
    run.Seconds(4.0);
  }
  RoomsController& Rooms() { return run.Get<RoomsController>("RoomController"); }

  LogCapture log;
  MemoryKeyValueStore store;
  testing::WorldRun run{&store};
};

TEST_F(ShippedScene, AFreshSaveStartsAtTheBaseWithTheLabDoorOpenAndWalksIntoTheLab) {
  // Past the first start, whose tutorial lends the compass to its zone until the first level-up.
  store.SetInt("SecondEnterGame", 1);
  Load();
  for (const LogLine& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
  auto& slime = run.Get<SlimePlayerController>("Slime");
  EXPECT_EQ(slime.Position(), glm::vec3(0, 0, -5));
  ASSERT_NE(Rooms().GetCurrentRoom(), nullptr);
  EXPECT_EQ(Rooms().GetCurrentRoom()->Id, 1);
  EXPECT_FALSE(run.Get<Door>("LabDoor").GetIsClosed()) << "level 0 is reached from the start";
  EXPECT_FLOAT_EQ(slime.GetEntityHealth()->Health, 100.0f);
  auto* scientist = run.engine.Assets().Get<EnemySO>("Enemies/Scientist");
  ASSERT_NE(scientist, nullptr);
  EXPECT_EQ(run.Get<AISpawnerInZone>("Lab/Zone").GetEntities().size(), size_t(scientist->CountEnemies)) << "the pool of the shipped kind";

  WalkIntoTheLab();
  EXPECT_GT(slime.Position().z, 12.0f) << "through the open door";
  EXPECT_EQ(Rooms().GetCurrentRoom()->Id, 2);
  EXPECT_EQ(store.GetInt("playerRoomSaveID"), 2);
  // The camera rig came along and looks down at the slime.
  const Transform& eye = run.Object("VirtualCamera").transform();
  glm::vec3 toSlime = slime.Position() - eye.Position();
  // The rig sits 8 m up and 5 m back at rest and rises a little while the slime runs.
  EXPECT_LT(glm::length(toSlime), 13.0f);
  EXPECT_GT(glm::dot(eye.Forward(), glm::normalize(toSlime)), 0.99f);
  // Away from the station the compass points home with the metres left.
  const std::string& meter = run.Get<Text>("Canvas/HUD/Compass/Meter").GetText();
  EXPECT_TRUE(run.Object("Canvas/HUD/Compass/Meter").ActiveSelf());
  EXPECT_TRUE(meter.size() > 2 && meter.ends_with(" m") && std::stoi(meter) > 10) << meter;
  run.Seconds(4.0);
  EXPECT_LT(slime.Position().z, 30.0f) << "the lab's far wall holds";

  // A level-up plays the camera's show: it opens the door of the new level and hands the slime back.
  GameManager::Registry(run.engine).ExperienceSystem->AddExpirience(PlayerExperience::kTutorialExperience);
  EXPECT_EQ(GameManager::Registry(run.engine).ExperienceSystem->Level(), 1);
  run.Seconds(6.0);
  float before = slime.Position().z;
  run.engine.GetInput().SetJoystick({0, -1});
  run.Seconds(1.0);
  EXPECT_LT(slime.Position().z, before - 2.0f) << "the slime answers the joystick after the show";

  Json world = DumpWorldState(run.engine);
  EXPECT_EQ(world["currentRoom"], 2);
  EXPECT_EQ(world["doors"]["Room LabDoor2"], true);
  Json player = DumpPlayerState(run.engine);
  EXPECT_EQ(player["alive"], true);
  EXPECT_EQ(player["position"].size(), 3u);
}

// Allies are bought, not shipped: with one of each, the scene brings a courier and a killer from the
// shipped templates, the killer walks from the base into the lab it is bound to and eats there, and
// what it eats goes straight into the inventory, not the slime's cargo.
TEST_F(ShippedScene, BoughtAlliesComeFromTheShippedTemplatesAndTheKillerFarmsTheLab) {
  Buy("Player/CourierMinionAmount", 1.0f);
  Buy("Player/FarmingMinionAmount", 1.0f);
  Load();
  auto& allies = run.Get<AllyEntitiesController>("Allies");
  ASSERT_EQ(allies.Couriers().size(), 1u);
  ASSERT_EQ(allies.Killers().size(), 1u);
  AllieController* killer = allies.Killers()[0].Get();
  ASSERT_NE(killer, nullptr);
  EXPECT_EQ(killer->CurrentRoom.Get(), &run.Get<Room>("Lab"));
  InventoryData& inventory = *GameManager::Registry(run.engine).PlayerInventoryData;
  uint64_t brains = inventory.GetValue(CurrencyType::Brain);

  WalkIntoTheLab();
  run.engine.GetInput().SetJoystick({0, 0});
  run.Seconds(30.0);
  glm::vec3 at = killer->transform().Position();
  // The lab has doors to its neighbours now; the kills open the first of them, so its frame counts.
  EXPECT_TRUE(at.z > 10.0f && at.z < 30.0f && std::abs(at.x) < 11.0f) << "inside its room: " << at.x << ", " << at.z;
  EXPECT_GT(inventory.GetValue(CurrencyType::Brain), brains) << "the killer's prey pays into the inventory";
}

}  // namespace
}  // namespace gloop
