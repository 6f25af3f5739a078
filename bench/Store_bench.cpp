#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/persistence/BinarySerializer.h"
#include "game/resources/Cargo.h"
#include "game/resources/InventoryData.h"
#include "platform/desktop/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// A settings file in a fresh temporary folder, filled like a mid-game save.
struct BenchStore {
  std::string folder;
  std::unique_ptr<gloop::SqliteKeyValueStore> store;
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "gloop-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    std::string error;
    store = gloop::SqliteKeyValueStore::Open(folder + "/Settings.sqlite", &error);
    if (!store) gloop::Log::Error(error);
    for (int i = 0; store && i < 200; ++i) store->SetInt("Room " + std::to_string(i), i);
  }
  ~BenchStore() {
    store.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// What a spawner pays per key it reads each frame: a lookup in the cache, no disk.
void BM_StoreGetIntCached(benchmark::State& state) {
  BenchStore b;
  if (!b.store) return state.SkipWithError("could not open the settings file");
  int64_t sum = 0;
  for (auto _ : state) sum += b.store->GetInt("Room 123");
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_StoreGetIntCached);

// What game code pays per write: the value goes to the cache and is remembered for the frame's commit.
void BM_StoreSetIntCached(benchmark::State& state) {
  BenchStore b;
  if (!b.store) return state.SkipWithError("could not open the settings file");
  int32_t value = 0;
  for (auto _ : state) b.store->SetInt("Coins", ++value);
}
BENCHMARK(BM_StoreSetIntCached);

// The end of a frame that wrote: `range(0)` keys changed, then the one commit that takes them to the
// file, as the loop does once a frame. Wall time: the commit waits on the file.
void BM_StoreFrameCommit(benchmark::State& state) {
  BenchStore b;
  if (!b.store) return state.SkipWithError("could not open the settings file");
  const int keys = int(state.range(0));
  int32_t value = 0;
  for (auto _ : state) {
    ++value;
    for (int k = 0; k < keys; ++k) b.store->SetInt("Room " + std::to_string(k * 7), value);
    if (!b.store->Save()) return state.SkipWithError("the commit failed");
  }
}
BENCHMARK(BM_StoreFrameCommit)->Arg(1)->Arg(12)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A burst of kills in one step: twelve tentacles eat at once, each kill's loot goes into the cargo
// (counters, lines, three "cargo_" files, the "CapacityCargo" key), and the frame ends with the
// store's commit, as the loop does. One iteration is one kill; every twelfth also pays the frame's
// commit, so the time shown is a kill's average over the burst. Wall time: a sync waits on the disk.
void BM_KillLootIntoCargoBurst(benchmark::State& state) {
  BenchStore b;
  if (!b.store) return state.SkipWithError("could not open the settings file");
  gloop::Engine engine;
  engine.SetStore(b.store.get());
  engine.SetPersistentDataPath(b.folder);
  std::string error;
  if (!engine.Service<gloop::BinarySerializer>().Init(&error)) return state.SkipWithError(error.c_str());
  gloop::InventoryData inventory(engine);
  gloop::Cargo cargo(engine, inventory);
  cargo.SetMaxLoadSource([] { return 2e9f; });
  const std::vector<gloop::Transaction> loot = {
      {gloop::CurrencyType::Brain, 3}, {gloop::CurrencyType::GreenDNA, 1}, {gloop::CurrencyType::TestTube, 1}};
  const int burst = int(state.range(0));
  int inBurst = 0;
  for (auto _ : state) {
    cargo.AddValueToCargo(loot, 1, 50.0f, 0.0f, 0.0f);
    if (++inBurst == burst) {
      inBurst = 0;
      engine.Store().Save();  // the end of the frame
      // A cargo that nears what a load can count is emptied outside the timing.
      if (cargo.Capacity() > 1'000'000'000) {
        state.PauseTiming();
        cargo.RemoveCargo();
        state.ResumeTiming();
      }
    }
  }
  engine.Store().Save();
  engine.Service<gloop::BinarySerializer>().Close();
}
BENCHMARK(BM_KillLootIntoCargoBurst)->Arg(12)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
