// The save facade the inventory and the cargo write through: one set of currency files per run.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/core/CurrencyType.h"
#include "game/core/Transaction.h"
#include "game/persistence/BinaryFileStreams.h"

namespace gloop {

class Engine;

// A per-run engine service (engine.Service<BinarySerializer>()), so every run and test starts with
// the files unopened.
class BinarySerializer {
 public:
  explicit BinarySerializer(Engine& engine) : _engine(&engine) {}

  // Once per run: opens the save folder under the persistent data folder + "/SaveData/", creating
  // missing files with 0. Later calls return the first call's result. A run without a persistent data
  // folder keeps no files and fails here rather than write beside the root.
  bool Init(std::string* error = nullptr);
  bool IsInitialized() const { return _isInitialized; }

  // Each listed type in order, a type listed twice written twice. Before Init (tests that keep no
  // files) nothing is written and one warning says so.
  // `data` is the inventory (or, below, the cargo): anything with GetValue(CurrencyType).
  template <class Amounts>
  void SaveInventoryData(const Amounts& data, std::span<const CurrencyType> toSerialize) {
    Save(CurrencySerializationType::Inventory, toSerialize, [&](CurrencyType t) { return data.GetValue(t); });
  }
  template <class Amounts>
  void SaveCargoData(const Amounts& data, std::span<const CurrencyType> toSerialize) {
    Save(CurrencySerializationType::Cargo, toSerialize, [&](CurrencyType t) { return data.GetValue(t); });
  }
  void ClearCargoData();

  // Eleven lines in resource order, or empty with the first damaged or unreadable file named in
  // `error`. A damaged file is left as it is: the boot step reports it and nothing overwrites it.
  std::optional<std::vector<Transaction>> LoadInventoryData(std::string* error);
  std::optional<std::vector<Transaction>> LoadCargoData(std::string* error);

  // At quit: closes the 22 files, inventory first. Only the first call closes anything.
  void Close();
  int CloseCount() const { return _closeCount; }

  BinaryFileStreams& Files() { return files; }
  std::string SaveFolder() const;

 private:
  std::optional<std::vector<Transaction>> Load(CurrencySerializationType family, std::string* error);
  template <class Get>
  void Save(CurrencySerializationType family, std::span<const CurrencyType> toSerialize, Get get) {
    if (!Writable()) return;
    for (CurrencyType type : toSerialize) files.SerializeCurrency(type, family, get(type));
  }
  bool Writable();

  Engine* _engine;
  BinaryFileStreams files;
  bool _isInitialized = false;
  bool _initResult = false;
  std::string _initError;
  bool _warnedUnopened = false;
  int _closeCount = 0;
};

}  // namespace gloop
