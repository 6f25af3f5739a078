#include "platform/desktop/SqliteKeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

namespace gloop {
namespace {

// Bumped when the table changes shape; a file from a newer game is refused, not rewritten.
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateSchema =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

// A statement used once during open.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
  ~Statement() { sqlite3_finalize(_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Prepared() const { return _rc == SQLITE_OK; }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return _stmt ? sqlite3_step(_stmt) : _rc; }
  sqlite3_stmt* Get() const { return _stmt; }
  std::string Text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(_stmt, column))) : std::string();
  }

 private:
  sqlite3_stmt* _stmt = nullptr;
  int _rc = SQLITE_OK;
};

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  if (error) *error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// Checks that the file holds our one table in our shape, and nothing else.
bool CheckSchema(sqlite3* db, bool* fresh, std::string* why) {
  Statement objects(db, "SELECT type, name FROM sqlite_master");
  std::vector<std::pair<std::string, std::string>> found;
  int rc;
  while ((rc = objects.Step()) == SQLITE_ROW) found.emplace_back(objects.Text(0), objects.Text(1));
  if (rc != SQLITE_DONE) {
    *why = std::string("is damaged or not a database: ") + sqlite3_errmsg(db);
    return false;
  }
  Statement version(db, "PRAGMA user_version");
  int userVersion = version.Step() == SQLITE_ROW ? sqlite3_column_int(version.Get(), 0) : -1;

  if (found.empty() && userVersion == 0) {
    *fresh = true;
    return true;
  }
  *fresh = false;
  if (found.size() != 1 || found[0] != std::pair<std::string, std::string>{"table", "settings"}) {
    *why = "holds tables that are not the game's settings";
    return false;
  }
  if (userVersion != kSchemaVersion) {
    *why = "has settings schema version " + std::to_string(userVersion) + ", this game reads version " +
           std::to_string(kSchemaVersion);
    return false;
  }
  // Columns: cid, name, type, notnull, default, pk.
  Statement columns(db, "PRAGMA table_info(settings)");
  std::vector<std::string> shape;
  while (columns.Step() == SQLITE_ROW)
    shape.push_back(columns.Text(1) + " " + columns.Text(2) + " " + columns.Text(5));
  if (shape != std::vector<std::string>{"key TEXT 1", "value ANY 0"}) {
    *why = "has a settings table of another shape";
    return false;
  }
  Statement check(db, "PRAGMA quick_check");
  if (check.Step() != SQLITE_ROW || check.Text(0) != "ok") {
    *why = "is damaged: " + (check.Get() ? check.Text(0) : std::string(sqlite3_errmsg(db)));
    return false;
  }
  return true;
}

// Reads every row into the cache, refusing the file at the first row the game could not have written.
bool LoadRows(sqlite3* db, MemoryKeyValueStore* cache, std::string* why) {
  Statement rows(db, "SELECT key, value FROM settings");
  int rc;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    if (cache->Count() >= kMaxKeyCount) {
      *why = "holds more than " + std::to_string(kMaxKeyCount) + " keys";
      return false;
    }
    sqlite3_stmt* s = rows.Get();
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
      *why = "has a row whose key is not text";
      return false;
    }
    std::string key = rows.Text(0);
    auto bad = [&](const std::string& problem) {
      *why = "has a bad row for key " + KeyForLog(key) + ": " + problem;
      return false;
    };
    if (key.size() > kMaxKeyBytes) return bad("the key is longer than " + std::to_string(kMaxKeyBytes) + " bytes");
    switch (sqlite3_column_type(s, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(s, 1);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
          return bad("the number " + std::to_string(v) + " does not fit a 32-bit integer");
        cache->Put(key, static_cast<int32_t>(v));
        break;
      }
      case SQLITE_FLOAT: {
        double v = sqlite3_column_double(s, 1);
        if (!std::isfinite(v)) return bad("the number is not finite");
        auto f = static_cast<float>(v);
        if (!std::isfinite(f) || static_cast<double>(f) != v) return bad("the number is not a float value");
        cache->Put(key, f);
        break;
      }
      case SQLITE_TEXT: {
        if (static_cast<size_t>(sqlite3_column_bytes(s, 1)) > kMaxStringValueBytes)
          return bad("the text is longer than " + std::to_string(kMaxStringValueBytes) + " bytes");
        cache->Put(key, rows.Text(1));
        break;
      }
      default: return bad("the value is neither a number nor text");
    }
  }
  if (rc != SQLITE_DONE) {
    *why = std::string("is damaged: ") + sqlite3_errmsg(db);
    return false;
  }
  return true;
}

}  // namespace

std::string SqliteKeyValueStore::PathIn(const std::string& dataFolder) {
  return dataFolder.empty() ? std::string(kFileName) : dataFolder + "/" + kFileName;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "Settings database '" + path + "' " + why;
    return nullptr;
  };
  std::string folder = FolderOf(path), folderError;
  if (!folder.empty() && !CreateFolders(folder, &folderError)) return fail("cannot be created: " + folderError);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fail("is not a regular file");

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) return fail(std::string("cannot be opened: ") + (raw ? sqlite3_errmsg(raw) : "out of memory"));
  sqlite3_extended_result_codes(db.get(), 1);
  // Another copy of the game holding the file briefly should not fail a write outright.
  sqlite3_busy_timeout(db.get(), 2000);

  // Everything up to here only reads: a file we refuse keeps every byte it had.
  bool fresh = false;
  std::string why;
  auto store = std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(path));
  if (!CheckSchema(db.get(), &fresh, &why) || (!fresh && !LoadRows(db.get(), &store->_cache, &why)))
    return fail(why);
  if (sqlite3_db_readonly(db.get(), "main") == 1) return fail("is read-only, so settings could not be saved");

  // The write-ahead log with a full sync commits each write durably without rewriting the file,
  // and a torn write can only lose the transaction that was in flight.
  {
    Statement journal(db.get(), "PRAGMA journal_mode = WAL");
    if (journal.Step() != SQLITE_ROW || journal.Text(0) != "wal")
      Log::Info("Settings database '" + path + "' keeps its rollback journal; writes are still synced");
  }
  if (!Exec(db.get(), "PRAGMA synchronous = FULL", &why)) return fail("cannot be set up: " + why);
  if (fresh && !Exec(db.get(), (std::string("BEGIN;") + kCreateSchema + "COMMIT;").c_str(), &why))
    return fail("cannot be created: " + why);

  sqlite3* d = db.get();
  if (sqlite3_prepare_v3(d, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1,
                         SQLITE_PREPARE_PERSISTENT, &store->_put, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(d, "DELETE FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                         &store->_delete, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(d, "DELETE FROM settings", -1, SQLITE_PREPARE_PERSISTENT, &store->_deleteAll,
                         nullptr) != SQLITE_OK) {
    std::string message = sqlite3_errmsg(d);
    store->_db = db.release();  // the destructor finalizes what was prepared, then closes
    store.reset();
    return fail("cannot be used: " + message);
  }
  store->_db = db.release();
  return store;
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  if (_behind && _db && _put) RewriteAll();
  sqlite3_finalize(_put);
  sqlite3_finalize(_delete);
  sqlite3_finalize(_deleteAll);
  sqlite3_close_v2(_db);
}

bool SqliteKeyValueStore::Commit(sqlite3_stmt* statement, const char* what, std::optional<std::string_view> key) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) return true;
  std::string message = _logName;
  message.append(" could not save ").append(what);
  if (key) message.append(" ").append(KeyForLog(*key));
  message.append(": ").append(sqlite3_errmsg(_db));
  message.append("; the change is kept for this run and retried on the next save");
  Log::Error(message);
  _behind = true;
  return false;
}

namespace {
// Binds ?2 to value. Texts are bound without a copy; the caller steps before value goes away.
void BindValue(sqlite3_stmt* s, const KeyValue& value) {
  if (const int32_t* i = std::get_if<int32_t>(&value))
    sqlite3_bind_int(s, 2, *i);
  else if (const float* f = std::get_if<float>(&value))
    sqlite3_bind_double(s, 2, static_cast<double>(*f));  // a double holds every float exactly
  else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text64(s, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
}
void BindKey(sqlite3_stmt* s, std::string_view key) {
  sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}
}  // namespace

bool SqliteKeyValueStore::Write(std::string_view key, KeyValue value) {
  if (!_cache.AcceptsWrite(key, value, _logName)) return false;
  BindKey(_put, key);
  BindValue(_put, value);
  bool committed = Commit(_put, "key", key);
  _cache.Put(key, std::move(value));
  return committed;
}

bool SqliteKeyValueStore::SetInt(std::string_view key, int32_t value) { return Write(key, value); }
bool SqliteKeyValueStore::SetFloat(std::string_view key, float value) { return Write(key, value); }
bool SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, std::string(value));
}

bool SqliteKeyValueStore::DeleteKey(std::string_view key) {
  if (!_cache.HasKey(key)) return true;
  BindKey(_delete, key);
  bool committed = Commit(_delete, "the deletion of key", key);
  _cache.DeleteKey(key);
  return committed;
}

bool SqliteKeyValueStore::DeleteAll() {
  bool committed = Commit(_deleteAll, "the deletion of all keys", std::nullopt);
  _cache.DeleteAll();
  return committed;
}

bool SqliteKeyValueStore::Save() { return !_behind || RewriteAll(); }

bool SqliteKeyValueStore::RewriteAll() {
  std::string why;
  bool ok = Exec(_db, "BEGIN IMMEDIATE; DELETE FROM settings;", &why);
  for (auto it = _cache.Entries().begin(); ok && it != _cache.Entries().end(); ++it) {
    BindKey(_put, it->first);
    BindValue(_put, it->second);
    ok = sqlite3_step(_put) == SQLITE_DONE;
    if (!ok) why = sqlite3_errmsg(_db);
    sqlite3_reset(_put);
    sqlite3_clear_bindings(_put);
  }
  ok = ok && Exec(_db, "COMMIT", &why);
  if (!ok) {
    if (!sqlite3_get_autocommit(_db)) Exec(_db, "ROLLBACK", nullptr);
    Log::Error(_logName + " could not be brought up to date: " + why);
    return false;
  }
  _behind = false;
  return true;
}

}  // namespace gloop
