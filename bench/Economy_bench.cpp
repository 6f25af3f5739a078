#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/FormattedString.h"
#include "game/persistence/BinaryFileStreams.h"
#include "game/persistence/BinarySerializer.h"
#include "game/resources/InventoryData.h"

namespace {

namespace fs = std::filesystem;
using gloop::CurrencyType;
using gloop::Transaction;

// A run with its save files open in a fresh temporary folder, as after the boot's save-data step.
struct BenchRun {
  std::string folder;
  gloop::Engine engine;
  bool ok = false;
  BenchRun() {
    std::string pattern = (fs::temp_directory_path() / "gloop-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    engine.SetPersistentDataPath(folder);
    std::string error;
    ok = engine.Service<gloop::BinarySerializer>().Init(&error);
    if (!ok) gloop::Log::Error(error);
  }
  ~BenchRun() {
    engine.Service<gloop::BinarySerializer>().Close();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// The HUD formats every amount it shows on each change; amounts of every size are on screen at once.
void BM_GetString(benchmark::State& state) {
  const uint64_t amounts[] = {999, 1050, 12345, 1000500, 12345678, 18446744073709551615ull};
  size_t i = 0;
  for (auto _ : state) {
    std::string text = gloop::FormattedString::GetString(amounts[i]);
    benchmark::DoNotOptimize(text);
    i = i == 5 ? 0 : i + 1;
  }
}
BENCHMARK(BM_GetString);

// One save of one currency file: the 59-byte stream built in memory, one positioned write.
void BM_CurrencyFileSave(benchmark::State& state) {
  BenchRun run;
  if (!run.ok) return state.SkipWithError("could not open the save files");
  gloop::BinaryFileStreams& files = run.engine.Service<gloop::BinarySerializer>().Files();
  uint64_t value = 0;
  for (auto _ : state)
    files.SerializeCurrency(CurrencyType::Brain, gloop::CurrencySerializationType::Inventory, ++value);
}
BENCHMARK(BM_CurrencyFileSave);

// An ally's kill paying into the inventory: three loot lines, bonuses, the event and three file saves.
void BM_InventoryAddLoot(benchmark::State& state) {
  BenchRun run;
  if (!run.ok) return state.SkipWithError("could not open the save files");
  gloop::InventoryData inventory(run.engine);
  int listeners = 0;
  gloop::Connection hud = inventory.ChangerCurrencyEvent.Subscribe([&] { ++listeners; });
  const std::vector<Transaction> loot = {{CurrencyType::Brain, 12}, {CurrencyType::GreenDNA, 3}, {CurrencyType::Crystal, 1}};
  for (auto _ : state) inventory.Add(loot, 50.0f, 0.0f, 0.0f);
  benchmark::DoNotOptimize(listeners);
}
BENCHMARK(BM_InventoryAddLoot);

// Paying a two-line upgrade price, saves included; refilled outside the timing every 1000 buys.
void BM_InventoryPurchase(benchmark::State& state) {
  BenchRun run;
  if (!run.ok) return state.SkipWithError("could not open the save files");
  gloop::InventoryData inventory(run.engine);
  const std::vector<Transaction> price = {{CurrencyType::Brain, 150}, {CurrencyType::PinkDNA, 2}};
  const std::vector<Transaction> refill = {{CurrencyType::Brain, 150'000}, {CurrencyType::PinkDNA, 2'000}};
  int left = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      inventory.Add(refill);
      left = 1000;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(inventory.Purchase(price));
    --left;
  }
}
BENCHMARK(BM_InventoryPurchase);

}  // namespace
