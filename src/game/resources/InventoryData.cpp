/*
 * Holds the player's amounts as one counter for each resource and puts all income and spending
 * through Add and Purchase. Both change the counters first and then call SaveData, which tells
 * listeners before it writes the files. Exchanger is built from the two, and loading bypasses them
 * so that boot raises no event. Lines with an unknown resource are skipped by both.
 */
#include "game/resources/InventoryData.h"

#include <vector>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "game/core/Amount.h"
#include "game/core/UnexpectedEnum.h"
#include "game/persistence/BinarySerializer.h"

namespace gloop {
namespace {

// The types of a list's lines in order, as the save writes them; a loot list has a handful.
std::vector<CurrencyType> TypesOf(std::span<const Transaction> transactions) {
  // A resource listed twice appears twice here; the list is not reduced to distinct types.
  std::vector<CurrencyType> types;
  types.reserve(transactions.size());
  for (const Transaction& t : transactions)
    if (IsKnownCurrency(t.Type)) types.push_back(t.Type);
  return types;
}

}  // namespace

void InventoryData::Add(std::span<const Transaction> transactions, float Multiplier, float MultiplierOnMultiplier,
                        float MultiplierDonate) {
  uint64_t factor = SaturatingMul(SaturatingMul(BonusFactor(Multiplier), BonusFactor(MultiplierOnMultiplier)),
                                  BonusFactor(MultiplierDonate));
  for (const Transaction& t : transactions)
    if (IsKnownCurrency(t.Type)) _currencies[size_t(t.Type)].Add(SaturatingMul(t.Value, factor));
  SaveData(TypesOf(transactions));
}

bool InventoryData::Purchase(std::span<const Transaction> transactions) {
  // Requests are summed by resource before any check. Two lines of 60 against a balance of 100
  // would each pass alone, but together they ask for 120 and are refused.
  std::array<uint64_t, kCurrencyCount> asked{};
  for (const Transaction& t : transactions)
    if (IsKnownCurrency(t.Type)) asked[size_t(t.Type)] = SaturatingAdd(asked[size_t(t.Type)], t.Value);
  for (int i = 0; i < kCurrencyCount; ++i)
    if (!_currencies[size_t(i)].Check(asked[size_t(i)])) return false;
  for (const Transaction& t : transactions)
    if (IsKnownCurrency(t.Type)) _currencies[size_t(t.Type)].Remove(t.Value);
  // An empty list also gets here: it succeeds, takes nothing and still raises the event.
  SaveData(TypesOf(transactions));
  return true;
}

bool InventoryData::CheckEnoughValue(const Transaction& transaction) const {
  if (!IsKnownCurrency(transaction.Type)) return LogUnexpectedEnum(int32_t(transaction.Type)), false;
  return _currencies[size_t(transaction.Type)].Check(transaction.Value);
}

bool InventoryData::Exchanger(std::span<const Transaction> giveAwayTransactionList,
                              std::span<const Transaction> getTransactionsList) {
  if (!Purchase(giveAwayTransactionList)) return false;
  // A successful exchange raises ChangerCurrencyEvent twice, first with the price paid and then
  // with the gain added.
  Add(getTransactionsList);
  return true;
}

uint64_t InventoryData::GetValue(CurrencyType type) const {
  return IsKnownCurrency(type) ? _currencies[size_t(type)].GetValue() : 0;
}

std::string InventoryData::GetStringValue(CurrencyType type) {
  return IsKnownCurrency(type) ? _currencies[size_t(type)].GetFormattedString() : "Currency dont exist";
}

CurrencySprite InventoryData::GetSprite(CurrencyType type) const {
  if (!IsKnownCurrency(type)) return LogUnexpectedEnum(int32_t(type)), CurrencySprite{};
  return _currencies[size_t(type)].GetSprite();
}

void InventoryData::LoadSprite() {
  for (CurrencyType t : AllCurrencyTypes()) {
    _currencies[size_t(t)].SetSprite(_engine->Assets().Find("Sprite Currency/" + std::string(CurrencyName(t))));
  }
}

bool InventoryData::LoadData(std::string* error) {
  auto loaded = _engine->Service<BinarySerializer>().LoadInventoryData(error);
  if (!loaded) return false;
  // This adds to what the counters hold, so it must run once, on fresh counters; a repeat would
  // count the saved amounts again.
  for (const Transaction& t : *loaded) _currencies[size_t(t.Type)].Add(t.Value);
  return true;
}

void InventoryData::SaveData(std::span<const CurrencyType> toSerialize) {
  // The counters already hold the new amounts here, so listeners can read them directly.
  ChangerCurrencyEvent.Raise();
  _engine->Service<BinarySerializer>().SaveInventoryData(*this, toSerialize);
}

}  // namespace gloop
