#include "platform/desktop/SqliteKeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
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

using OpenFailure = SqliteKeyValueStore::OpenFailure;

bool IsNoSpace(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }
bool IsReadOnly(int err) { return err == EROFS || err == EACCES || err == EPERM; }

// What a failed open step means for the player, from SQLite's code and the OS error under it, and
// the words that say so. Only a file SQLite could read and found wrong is called damaged.
OpenFailure Classify(sqlite3* db, int rc, std::string* why) {
  int err = db ? sqlite3_system_errno(db) : 0;
  std::string detail = db ? sqlite3_errmsg(db) : "out of memory";
  if (err != 0) detail += std::string(" (") + std::strerror(err) + ")";
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: *why = "is damaged or not a database: " + detail; return OpenFailure::Damaged;
    case SQLITE_FULL: *why = "cannot be written, the disk is full: " + detail; return OpenFailure::NoSpace;
    case SQLITE_READONLY:
      *why = "cannot be written, the file or its folder is read-only: " + detail;
      return OpenFailure::ReadOnly;
    default: break;
  }
  if (IsNoSpace(err)) {
    *why = "cannot be written, the disk is full: " + detail;
    return OpenFailure::NoSpace;
  }
  if (IsReadOnly(err)) {
    *why = "cannot be written, the file or its folder is read-only: " + detail;
    return OpenFailure::ReadOnly;
  }
  *why = "cannot be opened: " + detail;
  return OpenFailure::CannotOpen;
}

// Checks that the file holds our one table in our shape, and nothing else. Every refusal of the
// content is Damaged; a failure to read at all is classified by what the OS said.
bool CheckSchema(sqlite3* db, bool* fresh, std::string* why, OpenFailure* failure) {
  *failure = OpenFailure::Damaged;
  Statement objects(db, "SELECT type, name FROM sqlite_master");
  std::vector<std::pair<std::string, std::string>> found;
  int rc;
  while ((rc = objects.Step()) == SQLITE_ROW) found.emplace_back(objects.Text(0), objects.Text(1));
  if (rc != SQLITE_DONE) {
    *failure = Classify(db, rc, why);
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
  rc = check.Step();
  if (rc != SQLITE_ROW) {
    *failure = Classify(db, rc, why);
    return false;
  }
  if (check.Text(0) != "ok") {
    *why = "is damaged: " + check.Text(0);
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

// Steps a prepared statement once and makes it ready for the next use.
int StepOnce(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc;
}

}  // namespace

std::string SqliteKeyValueStore::PathIn(const std::string& dataFolder) {
  return dataFolder.empty() ? std::string(kFileName) : dataFolder + "/" + kFileName;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path, std::string* error,
                                                               OpenFailure* failure) {
  auto fail = [&](OpenFailure kind, const std::string& why) {
    if (error) *error = "Settings database '" + path + "' " + why;
    if (failure) *failure = kind;
    return nullptr;
  };
  if (failure) *failure = OpenFailure::None;
  std::string folder = FolderOf(path);
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder)) {
      std::string because = "its folder '" + folder + "' cannot be created: " +
                            (ec ? ec.message() : std::string("a file of that name is in the way"));
      if (ec && IsNoSpace(ec.value())) return fail(OpenFailure::NoSpace, "cannot be written, the disk is full: " + because);
      if (ec && IsReadOnly(ec.value())) return fail(OpenFailure::ReadOnly, "cannot be written, " + because + " (read-only)");
      return fail(OpenFailure::CannotOpen, "cannot be opened: " + because);
    }
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fail(OpenFailure::CannotOpen, "is not a regular file");

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  DbPtr db(raw);
  std::string why;
  if (rc != SQLITE_OK) {
    OpenFailure kind = Classify(raw, rc, &why);
    // A new file the folder refuses: SQLite's last try, a read-only open, reports only that the
    // file is not there.
    if (kind == OpenFailure::CannotOpen && !std::filesystem::exists(path) &&
        ::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0 && IsReadOnly(errno))
      return fail(OpenFailure::ReadOnly, "cannot be created, its folder is read-only: " + std::string(std::strerror(errno)));
    return fail(kind, why);
  }
  sqlite3_extended_result_codes(db.get(), 1);
  // Another copy of the game holding the file briefly should not fail a write outright.
  sqlite3_busy_timeout(db.get(), 2000);

  // Everything up to here only reads: a file we refuse keeps every byte it had.
  bool fresh = false;
  OpenFailure kind = OpenFailure::Damaged;
  auto store = std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(path));
  if (!CheckSchema(db.get(), &fresh, &why, &kind)) return fail(kind, why);
  if (!fresh && !LoadRows(db.get(), &store->_cache, &why)) return fail(OpenFailure::Damaged, why);
  if (sqlite3_db_readonly(db.get(), "main") == 1)
    return fail(OpenFailure::ReadOnly, "cannot be written, the file or its folder is read-only");

  // The write-ahead log keeps every commit whole: a process killed mid-commit leaves the last
  // commit or the one before, never a damaged file. A commit reaches the OS before it returns, so a
  // killed process loses nothing committed; the log is synced to the disk at its checkpoints, so
  // only a power cut can take back the last commits, and even then the file stays sound.
  auto setUp = [&](const char* sql) {
    int step = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
    return step == SQLITE_OK ? OpenFailure::None : Classify(db.get(), step, &why);
  };
  {
    Statement journal(db.get(), "PRAGMA journal_mode = WAL");
    int step = journal.Step();
    if (step != SQLITE_ROW) return fail(Classify(db.get(), step, &why), why);
    if (journal.Text(0) != "wal")
      Log::Info("Settings database '" + path + "' keeps its rollback journal; each frame's commit is still whole");
  }
  if (OpenFailure f = setUp("PRAGMA synchronous = NORMAL"); f != OpenFailure::None) return fail(f, why);
  if (fresh) {
    if (OpenFailure f = setUp((std::string("BEGIN;") + kCreateSchema + "COMMIT;").c_str()); f != OpenFailure::None)
      return fail(f, why);
  }

  sqlite3* d = db.get();
  auto prepare = [d](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(d, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  bool prepared = prepare("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", &store->_put) &&
                  prepare("DELETE FROM settings WHERE key = ?1", &store->_delete) &&
                  prepare("DELETE FROM settings", &store->_deleteAll) && prepare("BEGIN IMMEDIATE", &store->_begin) &&
                  prepare("COMMIT", &store->_commit);
  if (!prepared) {
    std::string message = sqlite3_errmsg(d);
    store->_db = db.release();  // the destructor finalizes what was prepared, then closes
    store.reset();
    return fail(OpenFailure::CannotOpen, "cannot be used: " + message);
  }
  store->_db = db.release();
  return store;
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  if (_db && _put && HasUnsavedWrites()) Save();
  for (sqlite3_stmt* s : {_put, _delete, _deleteAll, _begin, _commit}) sqlite3_finalize(s);
  sqlite3_close_v2(_db);
}

void SqliteKeyValueStore::MarkDirty(std::string_view key) {
  if (_dirty.find(key) == _dirty.end()) _dirty.emplace(key);
}

bool SqliteKeyValueStore::Write(std::string_view key, KeyValue value) {
  if (!_cache.AcceptsWrite(key, value, _logName)) return false;
  const auto& entries = _cache.Entries();
  if (auto it = entries.find(key); it != entries.end() && it->second == value) return true;
  _cache.Put(key, std::move(value));
  MarkDirty(key);
  return true;
}

bool SqliteKeyValueStore::SetInt(std::string_view key, int32_t value) { return Write(key, value); }
bool SqliteKeyValueStore::SetFloat(std::string_view key, float value) { return Write(key, value); }
bool SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, std::string(value));
}

bool SqliteKeyValueStore::DeleteKey(std::string_view key) {
  if (!_cache.HasKey(key)) return true;
  _cache.DeleteKey(key);
  MarkDirty(key);
  return true;
}

bool SqliteKeyValueStore::DeleteAll() {
  _cache.DeleteAll();
  _dirty.clear();
  _clearFile = true;
  return true;
}

bool SqliteKeyValueStore::CommitDirty(std::string* why) {
  auto failed = [&](int rc) {
    *why = sqlite3_errmsg(_db);
    if (int err = sqlite3_system_errno(_db); err != 0 && rc != SQLITE_DONE)
      why->append(" (").append(std::strerror(err)).append(")");
    return false;
  };
  if (int rc = StepOnce(_begin); rc != SQLITE_DONE) return failed(rc);
  if (_clearFile)
    if (int rc = StepOnce(_deleteAll); rc != SQLITE_DONE) return failed(rc);
  for (const std::string& key : _dirty) {
    const auto& entries = _cache.Entries();
    auto it = entries.find(key);
    sqlite3_stmt* s = it == entries.end() ? _delete : _put;
    BindKey(s, key);
    if (it != entries.end()) BindValue(s, it->second);
    if (int rc = StepOnce(s); rc != SQLITE_DONE) return failed(rc);
  }
  if (int rc = StepOnce(_commit); rc != SQLITE_DONE) return failed(rc);
  return true;
}

bool SqliteKeyValueStore::Save() {
  if (!HasUnsavedWrites()) return true;
  std::string why;
  if (!CommitDirty(&why)) {
    // The whole frame's writes go back, so the file keeps the last commit that was whole.
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!_failing)
      Log::Error(_logName + " could not save " + std::to_string(_dirty.size() + (_clearFile ? 1 : 0)) +
                 " change(s): " + why + "; they are kept for this run and saved again every frame");
    _failing = true;
    return false;
  }
  if (_failing) Log::Info(_logName + " is saving again; nothing of this run was lost");
  _failing = false;
  _dirty.clear();
  _clearFile = false;
  return true;
}

}  // namespace gloop
