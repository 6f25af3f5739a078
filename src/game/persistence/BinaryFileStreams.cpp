#include "game/persistence/BinaryFileStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Files.h"
#include "engine/Log.h"
#include "game/persistence/BoxedUInt64Stream.h"

namespace gloop {

BinaryFileStreams::~BinaryFileStreams() { CloseFiles(); }

std::string BinaryFileStreams::FileName(CurrencyType type, CurrencySerializationType family) {
  return std::string(family == CurrencySerializationType::Inventory ? "inv_" : "cargo_") +
         std::string(CurrencyName(type));
}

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
  std::string path = storagePath + FileName(type, family);
  auto& list = family == CurrencySerializationType::Inventory ? inventoryCurrencies : cargoCurrencies;
  // Never through a link: one in the save folder would aim our writes at a file anywhere. It is
  // treated as a damaged file: reported at load, never opened or written, kept where it is.
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0 && errno == ELOOP) {
    list.push_back(CurrencyFile{type, -1, std::move(path), true, true});
    return true;
  }
  if (fd < 0 && errno == ENOENT) {
    BoxedUInt64Stream zero = WriteBoxedUInt64(0);
    std::string why;
    if (!WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(zero.data()), zero.size()), &why)) {
      if (error) *error = "cannot create save file '" + path + "': " + why;
      return false;
    }
    fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fd < 0) {
    if (error) *error = "cannot open save file '" + path + "': " + std::strerror(errno);
    return false;
  }
  list.push_back(CurrencyFile{type, fd, std::move(path), false, false});
  return true;
}

BinaryFileStreams::CurrencyFile* BinaryFileStreams::Find(CurrencyType type, CurrencySerializationType family) {
  auto& list = family == CurrencySerializationType::Inventory ? inventoryCurrencies : cargoCurrencies;
  for (CurrencyFile& f : list)
    if (f.type == type) return &f;
  return nullptr;
}

bool BinaryFileStreams::SerializeCurrency(CurrencyType type, CurrencySerializationType family, uint64_t value) {
  CurrencyFile* file = Find(type, family);
  if (!file) return false;
  if (file->damaged) {
    Log::Error("Save file '" + file->path + "' was damaged at load; it is kept as it is and not written");
    return false;
  }
  if (file->fd < 0) return false;
  BoxedUInt64Stream stream = WriteBoxedUInt64(value);
  ssize_t written;
  do {
    written = ::pwrite(file->fd, stream.data(), stream.size(), 0);
  } while (written < 0 && errno == EINTR);
  if (written != ssize_t(stream.size())) {
    Log::Error("Cannot write save file '" + file->path + "': " +
               (written < 0 ? std::string(std::strerror(errno)) : "short write"));
    return false;
  }
  return true;
}

std::optional<uint64_t> BinaryFileStreams::DeserializeCurrency(CurrencyType type, CurrencySerializationType family,
                                                               std::string* error) {
  CurrencyFile* file = Find(type, family);
  if (file && file->link) {
    file->damaged = true;
    if (error) *error = "save file '" + file->path + "' is damaged: it is a symbolic link, which is never followed";
    return std::nullopt;
  }
  if (!file || file->fd < 0) {
    if (error) *error = "save file '" + storagePath + FileName(type, family) + "' is not open";
    return std::nullopt;
  }
  // One byte more than a stream holds tells trailing bytes from a whole stream.
  char buffer[kBoxedUInt64StreamSize + 1];
  ssize_t n;
  do {
    n = ::pread(file->fd, buffer, sizeof(buffer), 0);
  } while (n < 0 && errno == EINTR);
  std::string why;
  std::optional<uint64_t> value;
  if (n < 0)
    why = std::strerror(errno);
  else
    value = ReadBoxedUInt64(std::string_view(buffer, size_t(n)), &why);
  if (!value) {
    file->damaged = true;
    if (error) *error = "save file '" + file->path + "' is damaged: " + why;
  }
  return value;
}

bool BinaryFileStreams::SetAsideDamaged(CurrencyType type, CurrencySerializationType family, std::string* movedTo,
                                        std::string* error) {
  CurrencyFile* file = Find(type, family);
  if (!file || (file->fd < 0 && !file->link)) {
    if (error) *error = "save file '" + storagePath + FileName(type, family) + "' is not open";
    return false;
  }
  std::string aside;
  for (int n = 1; n < 1000 && aside.empty(); ++n) {
    std::string candidate = file->path + ".damaged-" + std::to_string(n);
    if (::access(candidate.c_str(), F_OK) != 0 && errno == ENOENT) aside = candidate;
  }
  if (aside.empty()) {
    if (error) *error = "no free name to move '" + file->path + "' to";
    return false;
  }
  if (::rename(file->path.c_str(), aside.c_str()) != 0) {
    if (error) *error = "cannot move '" + file->path + "' aside: " + std::strerror(errno);
    return false;
  }
  if (file->fd >= 0) ::close(file->fd);
  file->fd = -1;
  file->link = false;
  BoxedUInt64Stream zero = WriteBoxedUInt64(0);
  std::string why;
  if (!WriteFileAtomic(file->path, std::string_view(reinterpret_cast<const char*>(zero.data()), zero.size()), &why) ||
      (file->fd = ::open(file->path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW)) < 0) {
    if (why.empty()) why = std::strerror(errno);
    if (error) *error = "cannot recreate save file '" + file->path + "': " + why;
    return false;
  }
  file->damaged = false;
  if (movedTo) *movedTo = aside;
  return true;
}

bool BinaryFileStreams::IsOpen() const {
  for (auto* list : {&inventoryCurrencies, &cargoCurrencies})
    for (const CurrencyFile& f : *list)
      if (f.fd >= 0) return true;
  return false;
}

bool BinaryFileStreams::CloseFiles() {
  bool closed = false;
  for (auto* list : {&inventoryCurrencies, &cargoCurrencies})
    for (CurrencyFile& f : *list)
      if (f.fd >= 0) {
        ::close(f.fd);
        f.fd = -1;
        closed = true;
      }
  return closed;
}

}  // namespace gloop
