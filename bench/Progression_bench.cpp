// Costs of buying an upgrade and of revaluing a property: both run on every press of a buy button.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/persistence/BinarySerializer.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/PropertyChild.h"
#include "game/resources/InventoryData.h"

namespace gloop {
namespace {

// A run with a real save folder in a fresh temporary directory, so payments write their files.
struct SaveFolderRun {
  SaveFolderRun() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gloop-progression-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    engine.SetPersistentDataPath(folder);
    if (!engine.Service<BinarySerializer>().Init()) Log::Error("bench: no save folder");
  }
  ~SaveFolderRun() {
    engine.Service<BinarySerializer>().Close();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  Engine engine;
};

struct TenLines {
  explicit TenLines(Engine& engine) {
    property = static_cast<PlayerProperty*>(&engine.Assets().Add("Player/Damage", std::make_unique<PlayerProperty>()));
    property->Name = "Damage";
    property->BaseValue = 10.0f;
    for (int i = 0; i < 10; ++i) {
      auto& line = static_cast<PropertyChild&>(engine.Assets().Add("Player/Line" + std::to_string(i), std::make_unique<PropertyChild>()));
      line.Id = "Line" + std::to_string(i);
      line.isMultiplier = i % 3 == 0;
      line.MaxUpgradeLevel = 1 << 30;
      line.IncrementFormulaValue = {.C_coef = 1.5f, .I_coef = 1.1f, .IsEmpty = false};
      // Prices grow about linearly, so millions of bought levels stay affordable.
      line.CostValue = {.C_coef = 10.0f, .I_coef = 1.0f, .R_coef = 2.0f, .K_coef = 1e9f};
      line.FirstSubCurrency = {{.Type = CurrencyType::Crystal, .C_coef = 2.0f, .I_coef = 1.0f, .FromLevel = 0, .ToLevel = 1 << 30,
                                .isEmptyFormula = false, .values = {}}};
      line._parent.asset = property;
      property->UpgradeableParts.push_back({&line});
    }
    property->Init(engine);
  }
  PlayerProperty* property;
};

// One recomputation of a property with ten upgrade lines, with its store write and change event.
void BM_PropertyRecomputeTenLines(benchmark::State& state) {
  Engine engine;
  TenLines data(engine);
  for (auto _ : state) {
    data.property->SetPropertyValue(engine);
    benchmark::DoNotOptimize(data.property->PropertyValue);
  }
}
BENCHMARK(BM_PropertyRecomputeTenLines);

// The inventory's all-or-nothing payment of a two-line price, with its event and its two file saves.
void BM_InventoryPurchase(benchmark::State& state) {
  SaveFolderRun run;
  Engine& engine = run.engine;
  InventoryData inventory(engine);
  const Transaction fortune[] = {{CurrencyType::Brain, 1ull << 62}, {CurrencyType::Crystal, 1ull << 62}};
  inventory.Add(fortune);
  const Transaction price[] = {{CurrencyType::Brain, 120}, {CurrencyType::Crystal, 7}};
  for (auto _ : state) benchmark::DoNotOptimize(inventory.Purchase(price));
}
BENCHMARK(BM_InventoryPurchase);

// A whole card press: pay the price, buy the level (revalue, save the level, reprice).
void BM_PurchaseAndUpgrade(benchmark::State& state) {
  SaveFolderRun run;
  Engine& engine = run.engine;
  TenLines data(engine);
  InventoryData inventory(engine);
  const Transaction fortune[] = {{CurrencyType::Brain, 1ull << 62}, {CurrencyType::Crystal, 1ull << 62}};
  inventory.Add(fortune);
  PropertyChild& line = *data.property->UpgradeableParts[1].Get();
  for (auto _ : state) {
    const Order& price = line.GetNextLevelCost();
    if (inventory.Purchase(price.CostByValues)) line.Upgrade(engine);
  }
}
BENCHMARK(BM_PurchaseAndUpgrade);

}  // namespace
}  // namespace gloop
