/*
 * Checks the registry of run-wide objects and the saving and loading of the economy, both on a
 * real engine. The first group fills the engine's hooks with recorders, lets a GameManager come up
 * in a scene, and compares the recorded steps with the expected order. The second group opens the
 * game twice on one folder and compares text dumps of cargo and inventory taken before the quit
 * and after the return. In both, resource types are registered before the registry or the save
 * data is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/TempDataFolder.h"
#include "game/core/GameManager.h"
#include "game/persistence/BinarySerializer.h"
#include "game/persistence/SavedKeys.h"
#include "game/resources/Cargo.h"
#include "game/resources/InventoryData.h"
#include "game/resources/ResourcesTypes.h"
#include "game/resources/SaveData.h"
#include "game/resources/StateDump.h"
#include "platform/GameRun.h"

namespace gloop {
namespace {

// The hooks and Probe append here, so one list shows how their calls interleave. It is global and
// outlives a fixture, which is why SetUp empties it.
std::vector<std::string> g_steps;

// Stand-ins under the designers' type names for components that other subsystems build.
class RoomsController : public Component {
  GLOOP_COMPONENT(RoomsController)
};
class DoorController : public Component {
  GLOOP_COMPONENT(DoorController)
};
class EnemyPanelsXPHandler : public Component {
  GLOOP_COMPONENT(EnemyPanelsXPHandler)
};
class VignetteEffectPlayerHP : public Component {
  GLOOP_COMPONENT(VignetteEffectPlayerHP)
};
class Probe : public Component {
  GLOOP_COMPONENT(Probe)
 public:
  // Marks when an ordinary component wakes, to compare with the moment the manager calls its
  // hooks.
  void Awake() override { g_steps.push_back("Probe.Awake"); }
};

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_steps.clear();
    RegisterResourcesTypes(engine);
    // The hooks are a service of this engine and have to be filled before the first
    // GameManager::Registry call, because that call already makes the experience and notification
    // systems.
    GameRegistryHooks& hooks = engine.Service<GameRegistryHooks>();
    hooks.MakeExperienceSystem = [](Engine&) {
      g_steps.push_back("make experience");
      return OwnedDeclared<PlayerExperience>();
    };
    hooks.MakeNotificationController = [](Engine&) {
      g_steps.push_back("make notifications");
      return OwnedDeclared<NotificationController>();
    };
    // Notes which entries are filled at the moment of the call, so the recorded text proves which
    // lookups ran before this hook.
    hooks.InitExperienceSystem = [](Engine&, GameRegistry& r) {
      g_steps.push_back(std::string("init experience, rooms ") + (r.roomController ? "found" : "empty") +
                        ", panels " + (r.EnemyXPPanelsHandler ? "found" : "empty"));
    };
    hooks.InitNotificationController = [](Engine&, GameRegistry& r) {
      g_steps.push_back(std::string("init notifications, vignette ") + (r.VignetteEffectPlayerHP ? "found" : "empty"));
    };
    hooks.InitShopFiller = [](GameObject& o) { g_steps.push_back("shop " + o.Name()); };
    hooks.InitQuestHolder = [](GameObject& o) { g_steps.push_back("quests " + o.Name()); };
    hooks.InitializeUI = [](GameObject& o) { g_steps.push_back("ui " + o.Name()); };
  }

  Engine engine;
};

TEST_F(GameManagerTest, RunObjectsOutliveTheBootSceneAndTheSceneStartsInOrder) {
  GameRegistry& boot = GameManager::Registry(engine);
  // No GameManager component exists yet: asking for the registry is enough to make both systems,
  // experience first.
  EXPECT_EQ(g_steps, (std::vector<std::string>{"make experience", "make notifications"}));
  // Plain pointers are kept so that the later checks compare identity; equal contents would not
  // show that the objects survived the scene change.
  InventoryData* inventory = boot.PlayerInventoryData.get();
  Cargo* cargo = boot.PlayerCargo.get();
  ASSERT_TRUE(inventory && cargo);
  EXPECT_EQ(inventory->GetValue(CurrencyType::Brain), 0u);
  EXPECT_EQ(cargo->Capacity(), 0);
  // Drops the two creation steps. If the scene load made the systems a second time, they would
  // turn up again in the expected list below.
  g_steps.clear();

  engine.RequestSceneLoad([](Scene& s) {
    s.CreateObject("Early").AddComponent<Probe>();
    GameObject& managerObject = s.CreateObject("GameManager");
    GameManager* manager = managerObject.AddComponent<GameManager>();
    s.CreateObject("RoomController").AddComponent<RoomsController>();
    s.CreateObject("DoorController").AddComponent<DoorController>();
    GameObject& panels = s.CreateObject("EnemysInfo");
    // Placed ahead of the handler on the same object, so a lookup that took the first component
    // would return the wrong one.
    panels.AddComponent<Probe>();
    panels.AddComponent<EnemyPanelsXPHandler>();
    GameObject& camera = s.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<VignetteEffectPlayerHP>();
    // ShopB stands before ShopA to tell list order from name order, and the last entry has a null
    // id, for which the expected steps hold nothing.
    manager->ShopFillerList = {{s.CreateObject("ShopB").Id()}, {s.CreateObject("ShopA").Id()}, {ObjectId()}};
    manager->QuestHolder = {s.CreateObject("Quests").Id()};
    manager->_UIInitializer = {s.CreateObject("UI").Id()};
  });
  engine.Frame(0.02);
  engine.Frame(0.02);

  GameRegistry& game = GameManager::Registry(engine);
  EXPECT_EQ(&game, &boot);
  EXPECT_EQ(game.PlayerInventoryData.get(), inventory) << "the same objects live on in the game scene";
  EXPECT_EQ(game.PlayerCargo.get(), cargo);
  // The panels entry reads empty in the experience step although it is filled by the end, so that
  // lookup comes after the hook. Code behind InitExperienceSystem can count on the room controller
  // but not on the panels handler.
  EXPECT_EQ(g_steps, (std::vector<std::string>{
                         "Probe.Awake",
                         // created with the scene: found by name, then the experience system
                         "init experience, rooms found, panels empty",
                         "init notifications, vignette found",
                         "Probe.Awake",
                         // started after every object has been created, in list order
                         "shop ShopB", "shop ShopA", "quests Quests", "ui UI",
                     }));
  ASSERT_NE(game.roomController.Get(), nullptr);
  EXPECT_EQ(game.roomController->TypeName(), "RoomsController");
  EXPECT_EQ(game.DoorController->TypeName(), "DoorController");
  EXPECT_EQ(game.EnemyXPPanelsHandler->TypeName(), "EnemyPanelsXPHandler") << "found past another component";
}

TEST_F(GameManagerTest, MissingSceneObjectsLeaveEntriesEmpty) {
  engine.GetScene().CreateObject("GameManager").AddComponent<GameManager>();
  engine.GetScene().CreateObject("RoomController");  // present, but without the component
  engine.Frame(0.02);
  GameRegistry& r = GameManager::Registry(engine);
  EXPECT_FALSE(r.roomController);
  EXPECT_FALSE(r.DoorController);
  EXPECT_FALSE(r.EnemyXPPanelsHandler);
  EXPECT_FALSE(r.VignetteEffectPlayerHP);
  EXPECT_TRUE(r.PlayerReference.IsNull());
}

// Two runs of the game on one save folder and one settings database, as a player quits and returns.
class RestartTest : public ::testing::Test {
 protected:
  // Adds the registry of the opened engine to the run. The pointer is borrowed and set by Start
  // once the save has been loaded.
  struct Run : GameRun {
    GameRegistry* registry = nullptr;
  };

  // The order matters: the run is opened first to give an engine, the save is loaded into it, and
  // then the cargo gets its source for the largest load, a constant 50 that leaves room for the
  // loads of 10 and 8 used below.
  Run Start() {
    Run run;
    std::string error;
    // The economy alone: no component type is needed.
    EXPECT_TRUE(run.Open({.dataDir = folder.Path(), .registerTypes = RegisterResourcesTypes}, &error)) << error;
    EXPECT_TRUE(LoadSaveData(*run.engine, &error)) << error;
    run.registry = &GameManager::Registry(*run.engine);
    run.registry->PlayerCargo->SetMaxLoadSource([] { return 50.0f; });
    return run;
  }

  // The close count is read before Close, while the engine is still there to ask. Exactly 1 means
  // that quitting closed the serializer and did so once.
  void Quit(Run& run) {
    EXPECT_TRUE(run.QuitGame());
    EXPECT_EQ(run.engine->Service<BinarySerializer>().CloseCount(), 1);
    run.Close();
  }

  // Belongs to the fixture, not to a run, so it outlasts Quit and the second Start finds what the
  // first one saved.
  testing_support::TempDataFolder folder;
};

TEST_F(RestartTest, EverythingIsAsItWasAfterARestart) {
  Run first = Start();
  EXPECT_EQ(DumpEconomyState(*first.engine).dump(),
            R"({"cargo":{"BerryDNA":0,"Brain":0,"BrokenTestTubes":0,"Crystal":0,"GreenDNA":0,"OrangeDNA":0,)"
            R"("PinkDNA":0,"RedDNA":0,"SandTestTubes":0,"TestTube":0,"WhiteDNA":0},"cargoLoad":0,)"
            R"("inventory":{"BerryDNA":0,"Brain":0,"BrokenTestTubes":0,"Crystal":0,"GreenDNA":0,"OrangeDNA":0,)"
            R"("PinkDNA":0,"RedDNA":0,"SandTestTubes":0,"TestTube":0,"WhiteDNA":0}})")
      << "a fresh folder starts with nothing";
  Cargo& cargo = *first.registry->PlayerCargo;
  InventoryData& inventory = *first.registry->PlayerInventoryData;
  // Puts 30 Brain in the cargo, which the unloading moves to the inventory; the purchase of 12
  // then leaves the 18 checked after the restart.
  ASSERT_TRUE(cargo.AddValueToCargo(std::vector<Transaction>{{CurrencyType::Brain, 30}, {CurrencyType::TestTube, 10}}, 10, 0, 0, 0));
  cargo.UnloadingToInventory();
  ASSERT_TRUE(inventory.Purchase(std::vector<Transaction>{{CurrencyType::Brain, 12}}));
  // The bonus of 50 percent gives a factor of 1.5, rounded to 2, so 4 Crystal and 6 Brain are
  // stored as 8 and 12. The load of 8 is not multiplied.
  ASSERT_TRUE(cargo.AddValueToCargo(std::vector<Transaction>{{CurrencyType::Crystal, 4}, {CurrencyType::Brain, 6}}, 8, 50, 0, 0));
  // Taken before Quit, because the first engine cannot be asked after it.
  std::string before = DumpEconomyState(*first.engine).dump();
  Quit(first);

  Run second = Start();
  EXPECT_EQ(DumpEconomyState(*second.engine).dump(), before);
  EXPECT_EQ(second.registry->PlayerInventoryData->GetValue(CurrencyType::Brain), 18u);
  EXPECT_EQ(second.registry->PlayerCargo->Capacity(), 8);
  EXPECT_EQ(second.registry->PlayerCargo->ListCurrencies(),
            (std::vector<Transaction>{{CurrencyType::Brain, 12}, {CurrencyType::Crystal, 8}}))
      << "lines come back in resource order";
  // The eaten-creature records were not saved: the first courier takes the whole cargo.
  second.registry->PlayerCargo->UnloadFromCourier(1);
  EXPECT_EQ(second.registry->PlayerCargo->Capacity(), 0);
  // The 18 saved in the inventory plus the 12 from the cargo.
  EXPECT_EQ(second.registry->PlayerInventoryData->GetValue(CurrencyType::Brain), 30u);
  EXPECT_EQ(second.registry->PlayerInventoryData->GetValue(CurrencyType::Crystal), 8u);
  // The default of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(second.store->GetInt(SavedKeys::CapacityCargo, -1), 0);
  Quit(second);
}

TEST_F(RestartTest, ADamagedCurrencyFileStopsTheLoadAndSurvives) {
  Run first = Start();
  first.registry->PlayerInventoryData->Add(std::vector<Transaction>{{CurrencyType::WhiteDNA, 5}});
  Quit(first);
  std::string path = folder.SaveFolder() + "cargo_OrangeDNA";
  // Replaces the saved amount with a file of no bytes, which differs from a missing file: a fresh
  // folder loads as zeros, but this one has to be refused.
  ASSERT_TRUE(WriteFileAtomic(path, "", nullptr));
  Log::SetStderr(false);
  // Set up by hand, since Start expects the load to succeed.
  Engine engine;
  RegisterResourcesTypes(engine);
  engine.SetPersistentDataPath(folder.Path());
  std::string error;
  EXPECT_FALSE(LoadSaveData(engine, &error));
  Log::SetStderr(true);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  std::string bytes;
  // Still empty after the refused load, so the loader did not write a fresh zero over the player's
  // file.
  ReadFile(path, &bytes, &error);
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace gloop
