// Costs of the shop screens: every inventory change reruns the buy test of every card on every
// shop, and every evolution rebuilds the black market's list from its templates.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/ui/Canvas.h"
#include "game/core/CoreTypes.h"
#include "game/core/GameManager.h"
#include "game/progression/BlackMarketPropertyChild.h"
#include "game/progression/BlackMarketUpgradeBlocker.h"
#include "game/progression/PlayerEvolution.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/ShopFiller.h"
#include "game/resources/InventoryData.h"

#include "BenchData.h"

namespace gloop {
namespace {

// Ten lines of one property, each priced in Brain with a Crystal extra, on cards from the game's
// templates under a canvas.
struct ShopRun {
  template <class Line>
  void AddLines() {
    property = &static_cast<PlayerProperty&>(engine.Assets().Add("Player/Damage", std::make_unique<PlayerProperty>()));
    property->Name = "Damage";
    for (int i = 0; i < 10; ++i) {
      auto& line = static_cast<Line&>(engine.Assets().Add("Player/Line" + std::to_string(i), std::make_unique<Line>()));
      line.Id = "Line" + std::to_string(i);
      line.MaxUpgradeLevel = 100;
      line.IncrementFormulaValue = {.C_coef = 1.5f, .I_coef = 1.1f, .IsEmpty = false};
      line.CostValue = {.C_coef = 10.0f, .I_coef = 1.0f, .R_coef = 0.0f, .K_coef = 1e9f};
      line.FirstSubCurrency = {{.Type = CurrencyType::Crystal, .C_coef = 2.0f, .I_coef = 1.0f, .FromLevel = 0, .ToLevel = 100,
                                .isEmptyFormula = false, .values = {}}};
      line._parent.asset = property;
      property->UpgradeableParts.push_back({&line});
      lines.push_back({&line});
    }
    property->Init(engine);
  }
  ShopRun() {
    Log::SetStderr(false);
    RegisterCoreTypes(engine);
    RegisterProgressionTypes(engine);
    engine.Templates().SetRoot(BenchDataRoot() + "/templates");
    canvas = &engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  ~ShopRun() { Log::SetStderr(true); }

  Engine engine;
  GameObject* canvas;
  PlayerProperty* property = nullptr;
  std::vector<AssetRef<PropertyChild>> lines;
};

// One inventory change seen by a shop of ten cards: ten buy tests, button states and the marker.
void BM_ShopCardsFollowTheInventory(benchmark::State& state) {
  ShopRun run;
  run.AddLines<PropertyChild>();
  auto* shop = run.engine.GetScene().CreateObject("Shop", run.canvas).AddComponent<ShopFiller>();
  shop->ItemTemplate = {"Shop/UpgradeCard"};
  shop->UpgradeFields = run.lines;
  shop->Init();
  InventoryData& inventory = *GameManager::Registry(run.engine).PlayerInventoryData;
  for (auto _ : state) inventory.ChangerCurrencyEvent.Raise();
  benchmark::DoNotOptimize(shop->UpgradeAvailable());
}
BENCHMARK(BM_ShopCardsFollowTheInventory);

// One rebuild of the black market after an evolution: the evolution item and ten cards made from
// their templates, the old ones destroyed at the end of the frame.
void BM_BlackMarketRebuild(benchmark::State& state) {
  ShopRun run;
  run.AddLines<BlackMarketPropertyChild>();
  auto& evolution = static_cast<PlayerEvolution&>(run.engine.Assets().Add("Player/Evolution", std::make_unique<PlayerEvolution>()));
  evolution.KeyForLevelEvo = "EvoLevel";
  evolution.KeyForUpgradesEvo = "EvoUpgrades";
  evolution.NeededUpgradesByLevel = {2, 5, 9, 14, 20, 27};
  evolution.Orders = std::vector<Order>(5, Order{{{CurrencyType::Brain, 100}, {CurrencyType::Crystal, 3}}});
  auto* market = run.engine.GetScene().CreateObject("BlackMarket", run.canvas).AddComponent<BlackMarketUpgradeBlocker>();
  market->ItemTemplate = {"Shop/BlackMarketCard"};
  market->EvolutionItemPlace = {"Shop/EvolutionItem"};
  market->UpgradeFields = run.lines;
  market->Evolution.asset = &evolution;
  market->Init();
  for (auto _ : state) {
    market->FillItems();
    run.engine.GetScene().FlushDestroyed();
  }
  benchmark::DoNotOptimize(market->Items().size());
}
BENCHMARK(BM_BlackMarketRebuild);

}  // namespace
}  // namespace gloop
