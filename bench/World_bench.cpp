// Cost of a full game world on the loop: the shipped game scene grown to 8 rooms of enemies around
// the lab (the slime's room, every other room of enemies adjacent to it so all of them are awake),
// each room a zone of four kinds that idle, flee, freeze, ignore and chase; 50, 200, 800 or 3200 of them
// active and half as many again pooled; the slime with 12 tentacles, 3 killers and 2 couriers on
// the navigation floor. Measured: one fixed step of the game's components, one frame update, and a
// whole frame (one physics step, navigation and everything else the loop does).
// Bench/Enemies_bench.cpp measures the enemies alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/localization/Localizer.h"
#include "game/GameTypes.h"
#include "game/allies/AllyEntitiesController.h"
#include "game/enemies/AIController.h"
#include "game/enemies/EnemySO.h"
#include "game/progression/PlayerProperty.h"
#include "game/resources/Cargo.h"
#include "game/core/GameManager.h"
#include "game/spawning/AISpawnerInZone.h"
#include "game/world/Room.h"
#include "game/world/RoomsController.h"

#include "BenchData.h"

namespace gloop {
namespace {

const std::string kDataRoot = BenchDataRoot();

constexpr int kEnemyRooms = 8;
constexpr int kKindsPerRoom = 4;

// The shipped kinds, and more made from them with another reaction to the slime or other keys. A
// zone keeps its saved counts under its first kind's key, so every room starts with its own kind;
// any four in a row of this list idle and flee, chase, freeze and ignore.
struct KindRecipe {
  const char* path;
  const char* fromKind;      // null: a shipped kind
  const char* fromTemplate;  // null: the made kind's template is its source's
  const char* reaction;      // replaces the scientist's fleeing
};
constexpr KindRecipe kKindRecipes[kEnemyRooms] = {
    {"Enemies/Scientist", nullptr, nullptr, nullptr},
    {"Enemies/FootballMan", nullptr, nullptr, nullptr},
    {"Enemies/Freezer", "Enemies/Scientist", "Enemies/Scientist", "FreezeAIMovement"},
    {"Enemies/Idler", "Enemies/Scientist", "Enemies/Scientist", "IgnoringAIMovement"},
    {"Enemies/Assistant", "Enemies/Scientist", nullptr, nullptr},
    {"Enemies/Goalkeeper", "Enemies/FootballMan", nullptr, nullptr},
    {"Enemies/Statue", "Enemies/Scientist", "Enemies/Scientist", "FreezeAIMovement"},
    {"Enemies/Sweeper", "Enemies/Scientist", "Enemies/Scientist", "IgnoringAIMovement"},
};

Json RoomKinds(int room) {
  Json kinds = Json::array();
  for (int k = 0; k < kKindsPerRoom; ++k)
    kinds.push_back({{"EntityTemplate", kKindRecipes[(room + k) % kEnemyRooms].path}, {"Weight", 1}});
  return kinds;
}

Json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return Json::parse(in);
}

// A 20 x 20 room of enemies at (x, z): its trigger, floor, spawn points and one zone of every kind.
Json EnemyRoom(const std::string& name, int id, float x, float z, const Json& kinds) {
  return {{"name", name},
          {"position", {x, 0, z}},
          {"components",
           {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {20, 4, 20}}}}},
            {{"type", "NavMeshSurface"}, {"fields", {{"size", {20, 20}}}}},
            {{"type", "Room"},
             {"fields",
              {{"Id", id},
               {"_playerSpawnPont", name + "/PlayerSpawn"},
               {"_courierSpawnPoint", name + "/CourierSpawn"},
               {"_roomController", "RoomController"},
               {"_adjacentRooms", {"Lab"}},
               {"_spawners", {name + "/Zone"}},
               {"_vendors", {name + "/Zone"}},
               {"_roomLvl", 1}}}}}},
          {"children",
           {{{"name", "PlayerSpawn"}, {"position", {0, 0, -6}}},
            {{"name", "CourierSpawn"}, {"position", {2, 0, -6}}},
            {{"name", "Zone"},
             {"components",
              {{{"type", "AISpawnerInZone"},
                {"fields", {{"EntityTemplates", kinds}, {"EnemiesObjectsContent", "Enemies"}, {"meshSize", {14, 0, 12}}}}}}}}}}};
}

// The shipped scene with seven more rooms of enemies around the lab, one open floor, the lab's zone
// of every kind, and the allies bound to three of the rooms.
Json EightRoomScene() {
  Json scene = ReadJson(kDataRoot + "/scenes/Game.json");
  Json& objects = scene["objects"];
  // The shipped world's other rooms, its walls and its doors give way to the benchmark's rooms on one
  // open floor.
  auto givesWay = [](const Json& object) {
    if (object.value("name", "") == "Walls") return true;
    if (object.value("name", "") == "Base" || object.value("name", "") == "Lab") return false;
    for (const Json& component : object.value("components", Json::array()))
      for (const char* type : {"Room", "Door", "PaidDoor", "UpTheDoor"})
        if (component.value("type", "") == type) return true;
    return false;
  };
  Json kept = Json::array();
  for (const Json& object : objects)
    if (!givesWay(object)) kept.push_back(object);
  objects = kept;
  const float places[7][2] = {{20, 0}, {-20, 0}, {20, 20}, {-20, 20}, {0, 40}, {20, 40}, {-20, 40}};
  Json rooms = {"Base", "Lab"};
  Json around = {"Base"};
  for (int i = 0; i < 7; ++i) {
    std::string name = "Room" + std::to_string(i + 3);
    objects.push_back(EnemyRoom(name, i + 3, places[i][0], places[i][1], RoomKinds(i + 1)));
    rooms.push_back(name);
    around.push_back(name);
  }
  for (Json& object : objects) {
    if (!object.contains("components")) continue;
    for (Json& component : object["components"]) {
      Json& fields = component["fields"];
      if (component["type"] == "RoomsController") fields["_rooms"] = rooms;
      if (component["type"] == "AllyEntitiesController") fields["Rooms"] = {"Lab", "Room3", "Room4"};
      if (component["type"] == "SlimePlayerController") fields["IsImmortal"] = true;
      if (component["type"] == "Room" && object["name"] == "Lab") fields["_adjacentRooms"] = around;
    }
    if (object["name"] == "Lab")
      for (Json& child : object["children"])
        if (child["name"] == "Zone")
          for (Json& component : child["components"]) component["fields"]["EntityTemplates"] = RoomKinds(0);
  }
  return scene;
}

void SetProperty(Engine& engine, const char* path, float value) {
  auto* property = engine.Assets().Get<PlayerProperty>(path);
  property->BaseValue = property->PropertyValue = value;
}

struct GameWorld {
  explicit GameWorld(int active) {
    Log::SetStderr(false);
    RegisterGameTypes(engine);
    engine.Assets().LoadFolder(kDataRoot + "/assets");
    engine.Templates().SetRoot(kDataRoot + "/templates");
    engine.Localization().LoadFolder(kDataRoot + "/locales");

    int perRoom = active / kEnemyRooms;
    // Every room pools half as many again as it keeps active, spread evenly over the kinds.
    float perKind = std::round(1.5f * float(perRoom) / float(kKindsPerRoom));
    for (const KindRecipe& recipe : kKindRecipes) {
      if (recipe.fromKind) {
        const EnemySO& source = *engine.Assets().Get<EnemySO>(recipe.fromKind);
        auto& kind = static_cast<EnemySO&>(engine.Assets().Add(recipe.path, std::make_unique<EnemySO>(source)));
        kind.Key = std::filesystem::path(recipe.path).filename().string();
        if (recipe.fromTemplate) {
          Json made = ReadJson(kDataRoot + "/templates/" + recipe.fromTemplate + ".json");
          for (Json& component : made["components"])
            if (component["type"] == "RunAIMovementReaction") component["type"] = recipe.reaction;
          engine.Templates().Add(recipe.path, made);
          kind.EnemyTemplate.path = recipe.path;
        }
      }
      auto* kind = engine.Assets().Get<EnemySO>(recipe.path);
      kind->CountEnemies = perKind;
      // Prey that never dies keeps every tentacle busy and the count steady through the run.
      kind->MaxHealth = 1e9f;
      // No period ends during a run: the checks are measured, not the refill.
      kind->SpawnTime = 1e9f;
    }
    SetProperty(engine, "Player/TentaclesAmount", 12.0f);
    SetProperty(engine, "Player/Cargo", 1e6f);
    SetProperty(engine, "Player/FarmingMinionAmount", 3.0f);
    SetProperty(engine, "Player/CourierMinionAmount", 2.0f);

    Json document = EightRoomScene();
    engine.RequestSceneLoad([&](Scene& scene) {
      SceneBuilder builder(scene, engine.ComponentTypes(), &engine.Assets(), &engine.Templates());
      if (builder.BuildScene(document, "eight rooms")) builder.LoadFields();
    });
    engine.RunFor(1.5);
    Scene& scene = engine.GetScene();
    scene.Find("Slime")->transform().SetPosition({0, 0, 22});
    scene.Find("RoomController")->GetComponent<RoomsController>()->ChangeCurrentRoom(*scene.Find("Lab")->GetComponent<Room>());
    // Let the rooms settle into their states (the lab loaded, the others frozen beside it), then
    // keep `perRoom` of every pool awake: what a frozen room shows comes from its saved count, and a
    // fresh save has none.
    for (int i = 0; i < 20; ++i) engine.Frame(0.02);
    for (AISpawnerInZone* zone : Zones()) {
      for (int awakeNow = int(zone->GetActiveEntities().size()); awakeNow < perRoom; ++awakeNow) zone->Spawn();
      int extra = int(zone->GetActiveEntities().size()) - perRoom;
      for (AIController* enemy : zone->GetActiveEntities()) {
        if (extra-- <= 0) break;
        zone->DeleteFromList(*enemy);
      }
    }
    // Something for the couriers to fetch.
    GameManager::Registry(engine).PlayerCargo->AddValueToCargo(std::vector<Transaction>{{CurrencyType::Brain, 50}}, 10, 0, 0, 0);
    // Warm up: the tentacles and killers find their prey, the couriers set out.
    for (int i = 0; i < 200; ++i) engine.Frame(0.02);
    CountEnemies();
  }
  ~GameWorld() { Log::SetStderr(true); }

  std::vector<AISpawnerInZone*> Zones() {
    std::vector<AISpawnerInZone*> zones;
    for (Room* room : engine.GetScene().Find("RoomController")->GetComponent<RoomsController>()->GetRooms())
      if (GameObject* zone = room->gameObject().Find("Zone")) zones.push_back(zone->GetComponent<AISpawnerInZone>());
    return zones;
  }

  void CountEnemies() {
    for (AISpawnerInZone* zone : Zones()) {
      for (auto& ref : zone->GetEntities()) {
        AIController* enemy = ref.Get();
        if (!enemy) continue;
        ++pooled;
        if (enemy->gameObject().ActiveInHierarchy()) ++awake;
      }

    }
    auto* allies = engine.GetScene().Find("Allies")->GetComponent<AllyEntitiesController>();
    killers = int(allies->Killers().size());
    couriers = int(allies->Couriers().size());
  }

  void Report(benchmark::State& state) const {
    state.counters["active"] = awake;
    state.counters["pooled"] = pooled;
    state.counters["killers"] = killers;
    state.counters["couriers"] = couriers;
    state.SetItemsProcessed(state.iterations() * awake);
  }

  Engine engine;
  int pooled = 0, awake = 0, killers = 0, couriers = 0;
};

void BM_WorldFixedStep(benchmark::State& state) {
  std::string missing;
  if (!BenchDataFound(&missing)) return state.SkipWithError(missing.c_str());
  GameWorld world(int(state.range(0)));
  for (auto _ : state) world.engine.GetScene().RunFixedUpdate();
  world.Report(state);
}
BENCHMARK(BM_WorldFixedStep)->Arg(50)->Arg(200)->Arg(800)->Arg(3200);

void BM_WorldFrameUpdate(benchmark::State& state) {
  std::string missing;
  if (!BenchDataFound(&missing)) return state.SkipWithError(missing.c_str());
  GameWorld world(int(state.range(0)));
  for (auto _ : state) world.engine.GetScene().RunUpdate();
  world.Report(state);
}
BENCHMARK(BM_WorldFrameUpdate)->Arg(50)->Arg(200)->Arg(800)->Arg(3200);

// A whole frame of one physics step, physics and navigation included.
void BM_WorldWholeFrame(benchmark::State& state) {
  std::string missing;
  if (!BenchDataFound(&missing)) return state.SkipWithError(missing.c_str());
  GameWorld world(int(state.range(0)));
  for (auto _ : state) world.engine.Frame(0.02);
  world.Report(state);
}
BENCHMARK(BM_WorldWholeFrame)->Arg(50)->Arg(200)->Arg(800)->Arg(3200);

}  // namespace
}  // namespace gloop
