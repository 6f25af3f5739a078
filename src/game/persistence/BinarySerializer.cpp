/*
 * Decides when resource amounts may reach the save files and leaves the file work to `files`. Init
 * has to come first: until the files are open, saves and clears stop at Writable, while loads go
 * straight to `files` and pass on its error. Close ends the run's writing.
 */
#include "game/persistence/BinarySerializer.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace gloop {

std::string BinarySerializer::SaveFolder() const {
  const std::string& root = _engine->PersistentDataPath();
  return root.empty() ? std::string() : root + "/SaveData/";
}

bool BinarySerializer::Init(std::string* error) {
  if (!_isInitialized) {
    // Set before the attempt, so a failed opening is not tried again; the stored result and text
    // answer later callers.
    _isInitialized = true;
    std::string folder = SaveFolder();
    if (folder.empty()) {
      _initError = "no persistent data folder to keep the save files in";
      _initResult = false;
    } else {
      _initResult = files.Open(folder, &_initError);
    }
  }
  if (!_initResult && error) *error = _initError;
  return _initResult;
}

bool BinarySerializer::Writable() {
  if (files.IsOpen()) return true;
  // Once Close has closed the files, further saves are dropped without a warning.
  if (!_warnedUnopened && _closeCount == 0) {
    _warnedUnopened = true;
    Log::Warning("Save files are not open; resource amounts are kept in memory only");
  }
  return false;
}

void BinarySerializer::ClearCargoData() {
  if (!Writable()) return;
  for (CurrencyType type : AllCurrencyTypes()) files.SerializeCurrency(type, CurrencySerializationType::Cargo, 0);
}

std::optional<std::vector<Transaction>> BinarySerializer::Load(CurrencySerializationType family, std::string* error) {
  std::vector<Transaction> out;
  out.reserve(kCurrencyCount);
  for (CurrencyType type : AllCurrencyTypes()) {
    std::optional<uint64_t> value = files.DeserializeCurrency(type, family, error);
    // One failure discards the amounts already gathered, so a caller never sees a partial list.
    if (!value) return std::nullopt;
    out.emplace_back(type, *value);
  }
  return out;
}

std::optional<std::vector<Transaction>> BinarySerializer::LoadInventoryData(std::string* error) {
  return Load(CurrencySerializationType::Inventory, error);
}

std::optional<std::vector<Transaction>> BinarySerializer::LoadCargoData(std::string* error) {
  return Load(CurrencySerializationType::Cargo, error);
}

void BinarySerializer::Close() {
  if (files.CloseFiles()) ++_closeCount;
}

}  // namespace gloop
