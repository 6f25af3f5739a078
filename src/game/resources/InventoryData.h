// The player's bank of the eleven resources: what upgrades, doors and exchanges are paid from.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/Event.h"
#include "engine/Fields.h"
#include "game/core/Currency.h"
#include "game/core/CurrencyType.h"
#include "game/core/Transaction.h"

namespace gloop {

class Engine;

// One per run, owned by the game registry. Every change is saved at once to the "inv_" files.
class InventoryData {
 public:
  explicit InventoryData(Engine& engine) : _engine(&engine) {}
  InventoryData(const InventoryData&) = delete;
  InventoryData& operator=(const InventoryData&) = delete;

  // Bonuses are percentages that become whole factors (halves to even); every caller but an ally's
  // kill passes 0, 0, 0. Lines of an unknown resource are ignored; sums stop at the largest amount.
  void Add(std::span<const Transaction> transactions, float Multiplier = 0.0f, float MultiplierOnMultiplier = 0.0f,
           float MultiplierDonate = 0.0f);
  // All or nothing: false, nothing taken and no event when any resource falls short of what the
  // whole list asks of it.
  bool Purchase(std::span<const Transaction> transactions);
  // An unknown resource logs "Unexpected enum value: N" and is never enough.
  bool CheckEnoughValue(const Transaction& transaction) const;
  // Pays the first list and, only when that succeeds, adds the second without bonuses.
  bool Exchanger(std::span<const Transaction> giveAwayTransactionList, std::span<const Transaction> getTransactionsList);

  uint64_t GetValue(CurrencyType type) const;
  // "Currency dont exist" for an unknown resource.
  std::string GetStringValue(CurrencyType type);
  // An unknown resource logs "Unexpected enum value: N" and has no icon.
  CurrencySprite GetSprite(CurrencyType type) const;

  // Boot: each icon is the asset "Sprite Currency/<name>"; null where the art is missing.
  void LoadSprite();
  // Boot: adds the saved amounts to the counters, raising no event. False, with the damaged file
  // named in `error` and nothing changed, when a file cannot be read.
  bool LoadData(std::string* error = nullptr);
  // Raises ChangerCurrencyEvent once, then writes the listed files.
  void SaveData(std::span<const CurrencyType> toSerialize);

  // Raised after every change of an amount, before the files are written.
  Event<> ChangerCurrencyEvent;

  const Currency& Counter(CurrencyType type) const { return _currencies[size_t(type)]; }

  void VisitFields(FieldVisitor& v) {
    for (CurrencyType t : AllCurrencyTypes()) v(CurrencyName(t), _currencies[size_t(t)]);
  }

 private:
  Engine* _engine;
  std::array<Currency, kCurrencyCount> _currencies;
};

}  // namespace gloop
