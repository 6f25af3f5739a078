/*
 * Keeps the carried loot in two parallel forms, counters by resource and a list of lines, next to
 * one total load in weight units. Loot enters through AddValueToCargo and leaves through the
 * station, the courier or death; each path updates both forms and the load, raises its events and
 * brings the save up to date. At boot LoadData fills the counters and LoadingCargoTransaction must
 * follow to rebuild the lines from them. Amounts saturate instead of wrapping around.
 */
#include "game/resources/Cargo.h"

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/core/Amount.h"
#include "game/persistence/BinarySerializer.h"
#include "game/persistence/SavedKeys.h"
#include "game/resources/InventoryData.h"

namespace gloop {
namespace {

constexpr auto kAllTypes = AllCurrencyTypes();

// A single-precision load back to whole weight units, truncated; never negative or undefined.
int32_t LoadFromFloat(float value) {
  // Written as a negated comparison so that NaN, which fails every comparison, also becomes 0.
  if (!(value > 0.0f)) return 0;
  // The int32_t maximum rounds up to 2147483648 as a float, so the test needs >=: converting that
  // value would be undefined.
  if (value >= float(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(value);
}

}  // namespace

bool Cargo::AddValueToCargo(std::span<const Transaction> transactions, int32_t weight, float Multiplier,
                            float MultiplierOnMultiplier, float MultiplierDOnate) {
  float maxLoad = 0.0f;
  if (_maxLoad) {
    maxLoad = _maxLoad();
  } else if (!_warnedNoMaxLoad) {
    _warnedNoMaxLoad = true;
    Log::Warning("The cargo has no maximum load yet; loot is refused");
  }
  // The sum is made in 64 bits so it cannot overflow. With a load of 90, a weight of 10 fits a
  // maximum of 100, while 11 is refused. Nothing but the warning flag has changed by this point.
  if (maxLoad < float(int64_t(_capacity) + int64_t(weight))) return false;

  // The three factors multiply into one that applies to every line: factors 2, 3 and 1 turn a
  // value of 5 into 30.
  uint64_t factor = SaturatingMul(SaturatingMul(BonusFactor(Multiplier), BonusFactor(MultiplierOnMultiplier)),
                                  BonusFactor(MultiplierDOnate));
  std::vector<CurrencyType> types;
  types.reserve(transactions.size());
  for (const Transaction& t : transactions) {
    if (!IsKnownCurrency(t.Type)) continue;
    _currencies[size_t(t.Type)].Add(SaturatingMul(t.Value, factor));
    types.push_back(t.Type);
  }
  // Unknown resources stay out of the line list too, so the lines always match the counters.
  for (const Transaction& t : transactions) {
    if (!IsKnownCurrency(t.Type)) continue;
    uint64_t amount = SaturatingMul(t.Value, factor);
    bool found = false;
    for (Transaction& line : currencyTransactions)
      if (line.Type == t.Type) {
        line.Value = SaturatingAdd(line.Value, amount);
        found = true;
      }
    if (!found) currencyTransactions.emplace_back(t.Type, amount);
  }
  _capacity = int32_t(std::min<int64_t>(int64_t(_capacity) + weight, std::numeric_limits<int32_t>::max()));
  ChangerCargoEvent.Raise();
  SaveData(types);
  // The record keeps the amounts as passed in, before the factor. It is added after the event, so
  // listeners to ChangerCargoEvent do not see this creature in AbsorbedEat yet.
  absorbedEat.push_back(EatedWeightAndMoney{weight, std::vector<Transaction>(transactions.begin(), transactions.end())});
  return true;
}

// Empties the counters but neither the lines nor the load; the caller has to bring those into
// step. Each amount sits at the index of its own type.
std::array<Transaction, kCurrencyCount> Cargo::TakeAll() {
  std::array<Transaction, kCurrencyCount> all;
  for (CurrencyType t : kAllTypes) {
    all[size_t(t)] = Transaction(t, _currencies[size_t(t)].GetValue());
    _currencies[size_t(t)].ClearValue();
  }
  return all;
}

void Cargo::StoreCapacity() { _engine->Store().SetInt(SavedKeys::CapacityCargo, _capacity); }

void Cargo::UnloadingToInventory() {
  _capacity = 0;
  StoreCapacity();
  std::array<Transaction, kCurrencyCount> all = TakeAll();
  _inventory->Add(all, 0.0f, 0.0f, 0.0f);
  currencyTransactions = {};
  // Listeners find the load, counters and lines already empty, but the eaten-creature records are
  // still there until the end of this method.
  RemoveCargoEvent.Raise();
  _engine->Service<BinarySerializer>().ClearCargoData();
  absorbedEat.clear();
}

// Example: load 50, lines of 60 and 40 units, maxCargo 20. The ratio is 0.4, so the share is 40 of
// 100 units. The first resource alone covers it: 40 go to the courier and 20 stay. With the
// untouched 40, 60 units are left, and the load becomes 50 / 100 * 60 = 30.
void Cargo::UnloadFromCourier(int32_t maxCargo) {
  if (_capacity == 0) return;
  // Eaten-creature records are not saved, so after a restart the courier takes the whole cargo.
  if (absorbedEat.empty()) {
    UnloadingToInventory();
    return;
  }
  std::array<Transaction, kCurrencyCount> cargoPart = TakeAll();
  std::array<Transaction, kCurrencyCount> courierPart;
  // The walk below can stop early, so every slot needs its type and a zero amount beforehand.
  for (CurrencyType t : kAllTypes) courierPart[size_t(t)] = Transaction(t, 0);

  uint64_t sum = 0;
  for (const Transaction& line : currencyTransactions) sum = SaturatingAdd(sum, line.Value);
  float ratio = float(maxCargo) / float(_capacity);
  uint64_t share = AmountFromDouble(double(ratio * float(sum)));

  uint64_t moved = 0;
  for (CurrencyType t : kAllTypes) {
    Transaction& from = cargoPart[size_t(t)];
    Transaction& to = courierPart[size_t(t)];
    to.Value = from.Value;
    from.Value = 0;
    moved = SaturatingAdd(moved, to.Value);
    // The resource that reaches the share is split, and the surplus goes back to the cargo. When
    // maxCargo exceeds the load, the share can be above the sum; the walk then ends without a
    // split and everything moves.
    if (moved >= share) {
      uint64_t back = moved - share;
      to.Value -= back;
      from.Value = back;
      break;
    }
  }

  uint64_t left = 0;
  for (const Transaction& line : cargoPart) left = SaturatingAdd(left, line.Value);
  float remaining = float(left);
  // A load whose lines hold nothing (creatures without loot) has no units to shrink in proportion
  // to: the courier carries it all off instead of dividing by zero.
  _capacity = sum == 0 ? 0 : LoadFromFloat(float(_capacity) / float(sum) * remaining);

  _inventory->Add(courierPart, 0.0f, 0.0f, 0.0f);
  // The list now has a line for every resource, zeros included; ListCurrencies leaves the zeros
  // out.
  currencyTransactions.assign(cargoPart.begin(), cargoPart.end());
  for (const Transaction& line : cargoPart) _currencies[size_t(line.Type)].SetValue(line.Value);
  RemoveCargoEvent.Raise();
  ChangerCargoEvent.Raise();
  // All types are written, since the walk may have changed several counters and emptied some of
  // them.
  SaveData(kAllTypes);
}

void Cargo::RemoveCargo() {
  for (Currency& c : _currencies) c.ClearValue();
  currencyTransactions = {};
  _capacity = 0;
  StoreCapacity();
  RemoveCargoEvent.Raise();
  _engine->Service<BinarySerializer>().ClearCargoData();
}

std::vector<Transaction> Cargo::ListCurrencies() const {
  std::vector<Transaction> out;
  for (const Transaction& line : currencyTransactions)
    if (line.Value != 0) out.push_back(line);
  return out;
}

uint64_t Cargo::GetValue(CurrencyType type) const {
  return IsKnownCurrency(type) ? _currencies[size_t(type)].GetValue() : 0;
}

bool Cargo::LoadData(std::string* error) {
  auto loaded = _engine->Service<BinarySerializer>().LoadCargoData(error);
  if (!loaded) return false;
  // Amounts are added, not set, so a second call would double them: 10 saved units would count as
  // 20.
  for (const Transaction& t : *loaded) _currencies[size_t(t.Type)].Add(t.Value);
  int32_t stored = _engine->Store().GetInt(SavedKeys::CapacityCargo, 0);
  if (stored < 0) {
    // A negative load would let more loot fit than the slime can carry.
    Log::Warning("Key \"CapacityCargo\" holds a negative load " + std::to_string(stored) + "; read as 0");
    stored = 0;
  }
  _capacity = stored;
  return true;
}

// Replaces the lines with one for each nonzero counter and raises no event.
void Cargo::LoadingCargoTransaction() {
  currencyTransactions = {};
  for (CurrencyType t : kAllTypes)
    if (_currencies[size_t(t)].GetValue() != 0) currencyTransactions.emplace_back(t, _currencies[size_t(t)].GetValue());
}

void Cargo::SaveData(std::span<const CurrencyType> toSerialize) {
  StoreCapacity();
  _engine->Service<BinarySerializer>().SaveCargoData(*this, toSerialize);
}

}  // namespace gloop
