// gloop_prices: the price of every level of every upgrade line, as the game computes it from the
// designer data, written as JSON for the balance plots.
//   gloop_prices [--data DIR] [--levels N]
//   {"DamageUp": {"max": 50, "prices": [[1, {"Brain": 2}], [2, {"Brain": 6}], ...]}, ...}
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameTypes.h"
#include "game/core/CurrencyType.h"
#include "game/progression/PropertyChild.h"

#ifndef GLOOP_DEFAULT_DATA_ROOT
#define GLOOP_DEFAULT_DATA_ROOT "data"
#endif

int main(int argc, char** argv) {
  std::string dataRoot = GLOOP_DEFAULT_DATA_ROOT;
  int levels = 40;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--data") {
      dataRoot = argv[i + 1];
    } else if (flag == "--levels") {
      levels = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: gloop_prices [--data DIR] [--levels N]\n");
      return 2;
    }
  }
  gloop::Log::SetStderr(false);
  gloop::Engine engine;
  gloop::RegisterGameTypes(engine);
  engine.Assets().LoadFolder(dataRoot + "/assets");
  nlohmann::json out = nlohmann::json::object();
  for (gloop::PropertyChild* line : engine.Assets().LoadAll<gloop::PropertyChild>("")) {
    int top = line->MaxUpgradeLevel > 0 ? std::min(line->MaxUpgradeLevel, levels) : levels;
    nlohmann::json prices = nlohmann::json::array();
    // The same price the shop shows for each next level: the main cost, then the first extra
    // resource of each sub-currency list that asks for one.
    for (int level = 1; level <= top; ++level) {
      gloop::Order order = line->CostValue.GetNextUpgradeCost(level, line->upgradeType);
      for (const auto* list : {&line->FirstSubCurrency, &line->SecondSubCurrency})
        for (const gloop::TypeCurrencySelect& select : *list) {
          gloop::Transaction extra = select.AddToOrder(level);
          if (extra.Value != 0) {
            order.CostByValues.push_back(extra);
            break;
          }
        }
      nlohmann::json price = nlohmann::json::object();
      for (const gloop::Transaction& t : order.CostByValues) price[std::string(gloop::CurrencyName(t.Type))] = t.Value;
      prices.push_back({level, price});
    }
    out[line->Id] = {{"max", line->MaxUpgradeLevel}, {"prices", prices}};
  }
  std::printf("%s\n", out.dump().c_str());
  return 0;
}
