/*
 * Keeps one small file per currency and family, each holding a single boxed number. Open must come
 * first: it creates missing files with 0 and fills the two lists in which the other methods look
 * up their file. Reading marks a file as damaged when its content does not parse, and from then on
 * writing is refused so that the content survives. SetAsideDamaged moves such a file away and
 * starts a fresh one, which makes writing possible again.
 */
#include "game/persistence/BinaryFileStreams.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "game/persistence/BoxedUInt64Stream.h"

namespace gloop {

namespace {

// The view borrows the stream's memory, so it must be used up before the stream goes away. The
// callers here do so within the expression that creates the stream.
std::string_view AsBytes(const BoxedUInt64Stream& stream) {
  return std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size());
}

// A fresh file holds 0.
std::string ZeroStream() { return std::string(AsBytes(WriteBoxedUInt64(0))); }

}  // namespace

BinaryFileStreams::~BinaryFileStreams() { CloseFiles(); }

std::string BinaryFileStreams::FileName(CurrencyType type, CurrencySerializationType family) {
  return std::string(family == CurrencySerializationType::Inventory ? "inv_" : "cargo_") +
         std::string(CurrencyName(type));
}

// Stops at the first file that fails. Files opened before it stay open until CloseFiles or the
// destructor.
bool BinaryFileStreams::Open(const std::string& path, std::string* error) {
  storagePath = path;
  std::string why;
  if (!CreateFolders(storagePath, &why)) {
    if (error) *error = "cannot create the save folder '" + storagePath + "': " + why;
    return false;
  }
  for (CurrencyType type : AllCurrencyTypes())
    if (!OpenOne(type, CurrencySerializationType::Inventory, error)) return false;
  for (CurrencyType type : AllCurrencyTypes())
    if (!OpenOne(type, CurrencySerializationType::Cargo, error)) return false;
  return true;
}

bool BinaryFileStreams::OpenOne(CurrencyType type, CurrencySerializationType family, std::string* error) {
  // The parts are joined without a separator, so the folder path has to end in one: "saves/" gives
  // "saves/inv_" followed by the currency's name.
  std::string path = storagePath + FileName(type, family);
  auto& list = family == CurrencySerializationType::Inventory ? inventoryCurrencies : cargoCurrencies;
  OpenFile file;
  std::string why;
  bool missing = false, link = false;
  // Never through a link: one in the save folder would aim our writes at a file anywhere. It is
  // treated as a damaged file: reported at load, never opened or written, kept where it is.
  if (!file.Open(path, &why, &missing, &link) && link) {
    // The entry carries a closed file and is listed all the same, so that reading can report it
    // and SetAsideDamaged can find it. Open goes on with the other currencies.
    list.push_back(CurrencyFile{type, OpenFile(), std::move(path), true, true});
    return true;
  }
  // Only a file reported as missing is created. Any other failure to open falls through to the
  // error below, so an existing file is not overwritten with 0.
  if (missing) {
    if (!WriteFileAtomic(path, ZeroStream(), &why)) {
      if (error) *error = "cannot create save file '" + path + "': " + why;
      return false;
    }
    file.Open(path, &why);
  }
  // Catches both a first attempt that failed for another reason and a failed attempt to open the
  // file just created.
  if (!file.IsOpen()) {
    if (error) *error = "cannot open save file '" + path + "': " + why;
    return false;
  }
  list.push_back(CurrencyFile{type, std::move(file), std::move(path), false, false});
  return true;
}

BinaryFileStreams::CurrencyFile* BinaryFileStreams::Find(CurrencyType type, CurrencySerializationType family) {
  auto& list = family == CurrencySerializationType::Inventory ? inventoryCurrencies : cargoCurrencies;
  for (CurrencyFile& f : list)
    if (f.type == type) return &f;
  return nullptr;
}

// Returns false when nothing was written. Damage is tested before the open state, because a
// damaged file can still be open and would accept the write.
bool BinaryFileStreams::SerializeCurrency(CurrencyType type, CurrencySerializationType family, uint64_t value) {
  CurrencyFile* file = Find(type, family);
  if (!file) return false;
  if (file->damaged) {
    Log::Error("Save file '" + file->path + "' was damaged at load; it is kept as it is and not written");
    return false;
  }
  if (!file->file.IsOpen()) return false;
  std::string why;
  if (!file->file.WriteAll(AsBytes(WriteBoxedUInt64(value)), &why)) {
    Log::Error("Cannot write save file '" + file->path + "': " + why);
    return false;
  }
  return true;
}

std::optional<uint64_t> BinaryFileStreams::DeserializeCurrency(CurrencyType type, CurrencySerializationType family,
                                                               std::string* error) {
  CurrencyFile* file = Find(type, family);
  // Has to precede the open test: a link is never opened, and would otherwise be reported as
  // merely not open.
  if (file && file->link) {
    file->damaged = true;
    if (error) *error = "save file '" + file->path + "' is damaged: it is a symbolic link, which is never followed";
    return std::nullopt;
  }
  if (!file || !file->file.IsOpen()) {
    if (error) *error = "save file '" + storagePath + FileName(type, family) + "' is not open";
    return std::nullopt;
  }
  // One byte more than a stream holds tells trailing bytes from a whole stream.
  std::string bytes, why;
  std::optional<uint64_t> value;
  // Too many bytes, too few or an unreadable file all leave value empty, with the reason in why.
  if (file->file.ReadAll(&bytes, kBoxedUInt64StreamSize + 1, &why)) value = ReadBoxedUInt64(bytes, &why);
  if (!value) {
    file->damaged = true;
    if (error) *error = "save file '" + file->path + "' is damaged: " + why;
  }
  return value;
}

bool BinaryFileStreams::SetAsideDamaged(CurrencyType type, CurrencySerializationType family, std::string* movedTo,
                                        std::string* error) {
  CurrencyFile* file = Find(type, family);
  // A link has no open file but can still be set aside, hence the second condition.
  if (!file || (!file->file.IsOpen() && !file->link)) {
    if (error) *error = "save file '" + storagePath + FileName(type, family) + "' is not open";
    return false;
  }
  std::string aside;
  // If the move fails, the entry is left untouched, still marked as damaged and closed to writing.
  if (!MoveAside(file->path, ".damaged-", &aside, error)) return false;
  file->file.Close();
  file->link = false;
  std::string why;
  // The damaged mark is lifted only after this succeeds. On failure it stays, and
  // SerializeCurrency goes on refusing to write.
  if (!WriteFileAtomic(file->path, ZeroStream(), &why) || !file->file.Open(file->path, &why)) {
    if (error) *error = "cannot recreate save file '" + file->path + "': " + why;
    return false;
  }
  file->damaged = false;
  if (movedTo) *movedTo = aside;
  return true;
}

// One open file is enough for true; it does not say that all of them are open.
bool BinaryFileStreams::IsOpen() const {
  for (auto* list : {&inventoryCurrencies, &cargoCurrencies})
    for (const CurrencyFile& f : *list)
      if (f.file.IsOpen()) return true;
  return false;
}

// The entries stay in the lists, so a later read or write still finds its file but fails because
// it is closed.
bool BinaryFileStreams::CloseFiles() {
  bool closed = false;
  for (auto* list : {&inventoryCurrencies, &cargoCurrencies})
    for (CurrencyFile& f : *list)
      if (f.file.Close()) closed = true;
  return closed;
}

}  // namespace gloop
