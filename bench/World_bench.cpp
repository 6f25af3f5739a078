// Cost of the shipped game scene on the loop with the slime in the lab: one physics step and one
// frame update, with 50, 200 and 800 active scientists and a slime of 12 tentacles holding them.
// Bench/Enemies_bench.cpp measures the enemies alone over 8 zones; this one adds the real slime,
// its tentacles, rooms, doors and station of the shipped scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemySO.h"
#include "game/progression/PlayerProperty.h"
#include "game/world/Room.h"
#include "game/world/RoomsController.h"

namespace gloop {
namespace {

// The benchmarks carry no source-folder setting; this file sits one folder below the data.
const std::string kDataRoot = (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string();

struct GameWorld {
  explicit GameWorld(int active) {
    Log::SetStderr(false);
    RegisterGameTypes(engine);
    engine.Assets().LoadFolder(kDataRoot + "/assets");
    engine.Templates().SetRoot(kDataRoot + "/templates");
    engine.Localization().LoadFolder(kDataRoot + "/locales");
    auto* scientist = engine.Assets().Get<EnemySO>("Enemies/Scientist");
    scientist->CountEnemies = float(active);
    // Prey that never dies keeps every tentacle busy and the count steady through the run.
    scientist->MaxHealth = 1e9f;
    auto* tentacles = engine.Assets().Get<PlayerProperty>("Player/TentaclesAmount");
    tentacles->BaseValue = tentacles->PropertyValue = 12.0f;
    auto* cargo = engine.Assets().Get<PlayerProperty>("Player/Cargo");
    cargo->BaseValue = cargo->PropertyValue = 1e6f;
    engine.LoadSceneFile(kDataRoot + "/scenes/Game.json");
    engine.RunFor(1.5);
    Scene& scene = engine.GetScene();
    scene.Find("Slime")->transform().SetPosition({0, 0, 22});
    scene.Find("RoomController")->GetComponent<RoomsController>()->ChangeCurrentRoom(*scene.Find("Lab")->GetComponent<Room>());
    // Warm up: the tentacles find their prey and the pools settle.
    for (int i = 0; i < 200; ++i) engine.Frame(0.02);
  }
  ~GameWorld() { Log::SetStderr(true); }
  Engine engine;
};

void BM_WorldFixedStep(benchmark::State& state) {
  GameWorld world(int(state.range(0)));
  for (auto _ : state) world.engine.GetScene().RunFixedUpdate();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldFixedStep)->Arg(50)->Arg(200)->Arg(800);

void BM_WorldFrameUpdate(benchmark::State& state) {
  GameWorld world(int(state.range(0)));
  for (auto _ : state) world.engine.GetScene().RunUpdate();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldFrameUpdate)->Arg(50)->Arg(200)->Arg(800);

// A whole frame of one physics step, physics and navigation included.
void BM_WorldWholeFrame(benchmark::State& state) {
  GameWorld world(int(state.range(0)));
  for (auto _ : state) world.engine.Frame(0.02);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldWholeFrame)->Arg(50)->Arg(200)->Arg(800);

}  // namespace
}  // namespace gloop
