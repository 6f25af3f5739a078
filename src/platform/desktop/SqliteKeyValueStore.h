// The desktop settings store: an SQLite file in the persistent data folder behind an in-memory cache.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gloop {

// Reads come from the cache, filled from the file at open. Every write is committed before the call
// returns (write-ahead log, full sync), so a crash loses at most the write in flight. A damaged or
// foreign file makes Open fail and is left exactly as it was: the player's data is never replaced.
class SqliteKeyValueStore final : public KeyValueStore {
 public:
  static constexpr const char* kFileName = "Settings.sqlite";
  // The settings file inside the persistent data folder.
  static std::string PathIn(const std::string& dataFolder);

  // Opens or creates the file (and its folder). nullptr with error naming the file when the file
  // cannot be opened or is damaged: not a database, a schema that is not ours, a row with a bad
  // key or value (wrong type, out of range, non-finite, over a size bound).
  static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path, std::string* error);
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

  // A write the file refuses (disk full, file gone read-only) is still kept in the cache for this
  // run, logged as an error, and retried as a whole by the next Save().
  bool SetInt(std::string_view key, int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  bool Save() override;

  const std::string& Path() const { return _path; }

 private:
  explicit SqliteKeyValueStore(std::string path)
      : _path(std::move(path)), _logName("Settings database '" + _path + "'") {}
  bool Write(std::string_view key, KeyValue value);
  bool Commit(sqlite3_stmt* statement, const char* what, std::optional<std::string_view> key);
  bool RewriteAll();

  std::string _path;
  std::string _logName;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _put = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
  MemoryKeyValueStore _cache;
  bool _behind = false;  // the file missed a write; Save() rewrites it from the cache
};

}  // namespace gloop
