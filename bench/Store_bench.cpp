#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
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

// One committed write, synced to disk before it returns: the cost of saving progress.
void BM_StoreSetIntCommitted(benchmark::State& state) {
  BenchStore b;
  if (!b.store) return state.SkipWithError("could not open the settings file");
  int32_t value = 0;
  for (auto _ : state) b.store->SetInt("Coins", ++value);
}
BENCHMARK(BM_StoreSetIntCommitted)->Unit(benchmark::kMicrosecond);

}  // namespace
