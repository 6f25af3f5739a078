// The desktop settings store: an SQLite file in the persistent data folder behind an in-memory cache.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/MemoryKeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gloop {

// Reads come from the cache, filled from the file at open. A write goes to the cache at once and is
// remembered; Save() commits everything written since the last commit in one transaction. The loop
// saves at the end of every frame, so a kill of the process loses at most that frame's writes. The
// write-ahead log keeps every commit whole: a killed process never leaves the file damaged. A
// damaged or foreign file makes Open fail and is left exactly as it was: the player's data is never
// replaced.
class SqliteKeyValueStore final : public KeyValueStore {
 public:
  static constexpr const char* kFileName = "Settings.sqlite";
  // The settings file inside the persistent data folder.
  static std::string PathIn(const std::string& dataFolder);

  // Why a file could not be opened. Only a damaged file is worth moving aside: the others are the
  // folder's or the disk's, and the file itself is fine.
  enum class OpenFailure { None, ReadOnly, NoSpace, CannotOpen, Damaged };

  // Opens or creates the file (and its folder). nullptr with error naming the file when the file
  // cannot be opened or is damaged: not a database, a schema that is not ours, a row with a bad
  // key or value (wrong type, out of range, non-finite, over a size bound). `failure` says which.
  static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path, std::string* error,
                                                   OpenFailure* failure = nullptr);
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  bool HasKey(std::string_view key) const override { return _cache.HasKey(key); }
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override {
    return _cache.GetInt(key, defaultValue);
  }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
    return _cache.GetFloat(key, defaultValue);
  }
  std::string GetString(std::string_view key, const std::string& defaultValue = {}) const override {
    return _cache.GetString(key, defaultValue);
  }

  // Writes reach only the cache and false means refused (a bound, a non-finite float). Writing the
  // value a key already holds costs no commit.
  bool SetInt(std::string_view key, int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  // Commits every write since the last commit, as one transaction; true at once when there is none.
  // A commit the file refuses (disk full, file gone read-only) is logged as an error and rolled
  // back whole; the writes stay in the cache for this run and the next Save() tries them again.
  bool Save() override;
  bool HasUnsavedWrites() const { return _clearFile || !_dirty.empty(); }

  const std::string& Path() const { return _path; }

 private:
  explicit SqliteKeyValueStore(std::string path)
      : _path(std::move(path)), _logName("Settings database '" + _path + "'") {}
  bool Write(std::string_view key, KeyValue value);
  void MarkDirty(std::string_view key);
  bool CommitDirty(std::string* why);

  std::string _path;
  std::string _logName;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _put = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  MemoryKeyValueStore _cache;
  // Keys written or deleted since the last commit; their value, or their absence, is in the cache.
  std::unordered_set<std::string, MemoryKeyValueStore::TextHash, std::equal_to<>> _dirty;
  bool _clearFile = false;   // every key was deleted since the last commit
  bool _failing = false;     // the last commit failed: the error is logged once, not every frame
};

}  // namespace gloop
