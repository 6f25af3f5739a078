// What the slime carries: loot taken in by weight, emptied at the station, shared with a courier,
// lost on death.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/core/Currency.h"
#include "game/core/CurrencyType.h"
#include "game/core/Transaction.h"
#include "game/resources/EatedWeightAndMoney.h"

namespace gloop {

class Engine;
class InventoryData;

// One per run, owned by the game registry. After every operation the counters, the line list, the
// "cargo_" files and the "CapacityCargo" key agree.
class Cargo {
 public:
  Cargo(Engine& engine, InventoryData& inventory) : _engine(&engine), _inventory(&inventory) {}
  Cargo(const Cargo&) = delete;
  Cargo& operator=(const Cargo&) = delete;

  // The maximum load is the slime's cargo property, read at every addition; the player's properties
  // plug it in here. Without a source nothing fits.
  void SetMaxLoadSource(Callback<float()> source) { _maxLoad = std::move(source); }
  // The slime's carrying capacity as the cargo panel shows it; 0 without a source.
  float MaxLoad() const { return _maxLoad ? _maxLoad() : 0.0f; }

  // One creature's loot: refused whole (false, nothing changes) when `weight` does not fit under the
  // maximum load; a load that reaches the maximum exactly fits. Bonuses are percentages that become
  // whole factors, halves to even.
  bool AddValueToCargo(std::span<const Transaction> transactions, int32_t weight, float Multiplier,
                       float MultiplierOnMultiplier, float MultiplierDOnate);
  // The station: everything to the inventory without bonuses.
  void UnloadingToInventory();
  // The courier takes a share of the units in proportion maxCargo / load, walking the resources in
  // order. Right after a restart (no eaten-creature records) it takes everything.
  void UnloadFromCourier(int32_t maxCargo);
  // Death: everything is lost; the eaten-creature records stay.
  void RemoveCargo();

  // The lines whose amount is not 0, as a new list.
  std::vector<Transaction> ListCurrencies() const;
  uint64_t GetValue(CurrencyType type) const;

  // Boot: adds the saved amounts to the counters and reads the load key. False, with the damaged
  // file named in `error` and nothing changed, when a file cannot be read.
  bool LoadData(std::string* error = nullptr);
  void LoadingCargoTransaction();
  // Stores "CapacityCargo", then writes the listed counters to their files.
  void SaveData(std::span<const CurrencyType> toSerialize);

  int32_t Capacity() const { return _capacity; }
  const std::vector<Transaction>& CurrencyTransactions() const { return currencyTransactions; }
  const std::vector<EatedWeightAndMoney>& AbsorbedEat() const { return absorbedEat; }
  const Currency& Counter(CurrencyType type) const { return _currencies[size_t(type)]; }

  // The contents grew or were redistributed.
  Event<> ChangerCargoEvent;
  // The contents were emptied or reduced.
  Event<> RemoveCargoEvent;

  void VisitFields(FieldVisitor& v) {
    for (CurrencyType t : AllCurrencyTypes()) v(CurrencyName(t), _currencies[size_t(t)]);
    v("_capacity", _capacity, AtLeast(0));
    v("currencyTransactions", currencyTransactions);
  }

 private:
  // The eleven amounts in resource order; the counters drop to 0 with their texts left as they were.
  std::array<Transaction, kCurrencyCount> TakeAll();
  void StoreCapacity();

  Engine* _engine;
  InventoryData* _inventory;
  Callback<float()> _maxLoad;
  bool _warnedNoMaxLoad = false;
  std::array<Currency, kCurrencyCount> _currencies;
  int32_t _capacity = 0;
  std::vector<Transaction> currencyTransactions;
  std::vector<EatedWeightAndMoney> absorbedEat;
};

}  // namespace gloop
