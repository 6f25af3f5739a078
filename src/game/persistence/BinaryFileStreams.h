// The 22 currency files of the save folder, open from the save-data step until the game quits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "game/core/CurrencyType.h"

namespace gloop {

enum class CurrencySerializationType : int32_t { Cargo = 0, Inventory = 1 };

class BinaryFileStreams {
 public:
  BinaryFileStreams() = default;
  ~BinaryFileStreams();
  BinaryFileStreams(const BinaryFileStreams&) = delete;
  BinaryFileStreams& operator=(const BinaryFileStreams&) = delete;

  // Creates the folder and opens "inv_<name>" then "cargo_<name>" for each resource in order. A
  // missing file is created holding 0; it appears whole, so a crash here never leaves an empty file
  // that a later start would take for damage. False, with the file named in `error`, when something
  // cannot be created or opened; the files opened so far stay open until CloseFiles.
  bool Open(const std::string& storagePath, std::string* error);

  // Writes the whole stream with one positioned write at byte 0 of the open file: the system applies
  // a write this small whole, so a killed game leaves the old or the new stream, never a mix. False
  // when the file is not open, was found damaged (it is kept as the player's evidence, not replaced)
  // or the write failed; the reason goes to the log.
  bool SerializeCurrency(CurrencyType type, CurrencySerializationType family, uint64_t value);
  // Reads the stream back strictly. A damaged file is reported naming it and is never written again in
  // this run.
  std::optional<uint64_t> DeserializeCurrency(CurrencyType type, CurrencySerializationType family,
                                              std::string* error);

  // The player's way out of a damaged file: it is renamed beside itself (never deleted) to
  // "<name>.damaged-<n>" and a new file holding 0 takes its place, open for writing. False, with the
  // reason, when the file is not open or cannot be moved or recreated; the old file then stays.
  bool SetAsideDamaged(CurrencyType type, CurrencySerializationType family, std::string* movedTo, std::string* error);

  // Inventory files in order, then cargo files. True when it closed something; later calls do nothing.
  bool CloseFiles();

  const std::string& StoragePath() const { return storagePath; }
  bool IsOpen() const;
  static std::string FileName(CurrencyType type, CurrencySerializationType family);

 private:
  struct CurrencyFile {
    CurrencyType type;
    OpenFile file;
    std::string path;
    bool damaged = false;
    bool link = false;  // a symbolic link stood at the file's name: never opened, reported as damaged
  };
  CurrencyFile* Find(CurrencyType type, CurrencySerializationType family);
  bool OpenOne(CurrencyType type, CurrencySerializationType family, std::string* error);

  std::string storagePath;
  std::vector<CurrencyFile> inventoryCurrencies;
  std::vector<CurrencyFile> cargoCurrencies;
};

}  // namespace gloop
