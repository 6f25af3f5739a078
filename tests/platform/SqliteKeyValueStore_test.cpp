/*
 * Checks that the settings store keeps values exactly across reopening, refuses files it cannot
 * accept without altering them, and loses no saved frame when the disk refuses a write or the
 * process is killed. Writes go into a cache first; Save(), closing the store or the engine's loop
 * commits them, so tests close one store, by ending its scope, before a second one reads the file.
 * Damage is done through a separate SQLite connection or plain file writes. Cases that end in a
 * kill or give up rights run the store in a forked child, and the parent judges what it left.
 */
#include "platform/desktop/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <thread>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace gloop {
namespace {

namespace fs = std::filesystem;


// Records a failed open without ending the test and returns null, which is why callers check the
// pointer before using it.
std::unique_ptr<SqliteKeyValueStore> OpenOrFail(const std::string& path) {
  std::string error;
  auto store = SqliteKeyValueStore::Open(path, &error);
  EXPECT_NE(store, nullptr) << error;
  return store;
}

std::string Bytes(const std::string& path) {
  std::string bytes, error;
  EXPECT_TRUE(ReadFile(path, &bytes, &error)) << error;
  return bytes;
}

// Runs SQL on the file behind the store's back, as a damaged disk or another program would.
void Tamper(const std::string& path, const std::function<void(sqlite3*)>& change) {
  // A failed open ends this helper alone, since an ASSERT returns from the function it stands in;
  // `change` is then never run. Closing before the return means this connection is gone when the
  // store opens the file.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  change(db);
  sqlite3_close(db);
}

void Exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
}

// Writes a row past the store's own checks. The key is bound by its length, and `bindValue` has to
// fill parameter 2, which is where the bad value goes.
void InsertRaw(sqlite3* db, const std::string& key, const std::function<void(sqlite3_stmt*)>& bindValue) {
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO settings (key, value) VALUES (?1, ?2)", -1, &s, nullptr), SQLITE_OK);
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bindValue(s);
  EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << sqlite3_errmsg(db);
  sqlite3_finalize(s);
}

// What a forked child reported: its exit code (-1 when killed) and the lines it wrote.
struct Child {
  int code = -1;
  std::vector<std::string> lines;
};

// Runs `body` in a forked child; a line it writes with `say` reaches the parent whole. The child
// ends with `body`'s result through _exit, so nothing of the test runner's state runs twice.
// `killAfter` > 0 kills it that long after the start instead.
Child InChild(const std::function<int(const std::function<void(const std::string&)>& say)>& body,
              std::chrono::microseconds killAfter = std::chrono::microseconds(0)) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // Text and newline go out in one direct write, with no buffer in the child that a kill could
    // lose.
    auto say = [&](const std::string& line) {
      std::string text = line + "\n";
      (void)!::write(fds[1], text.data(), text.size());
    };
    // Stays 1 when `body` throws: the exception is swallowed here so that it cannot unwind into
    // the child's copy of the test runner.
    int code = 1;
    try {
      code = body(say);
    } catch (...) {
    }
    ::_exit(code);
  }
  ::close(fds[1]);
  if (killAfter.count() > 0) {
    std::this_thread::sleep_for(killAfter);
    ::kill(pid, SIGKILL);
  }
  // Reading ends when no write end is open any more: the parent closed its own above, the child's
  // goes when it exits or is killed. Waiting for the child before reading could hang, because a
  // child that fills the pipe blocks until someone reads.
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  Child child;
  child.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    child.lines.push_back(text.substr(start, end - start));  // a line cut by the kill has no newline
  return child;
}

// Root writes anywhere, so a child that must meet a read-only folder gives up root first.
bool DropRoot() { return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0); }

// The cases provoke errors on purpose, so the log is kept off stderr while one runs. `dir` has to
// be declared before `path`, whose initialiser uses it.
class SqliteKeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetStderr(false); }
  void TearDown() override { Log::SetStderr(true); }
  TempFolder dir;
  std::string path = SqliteKeyValueStore::PathIn(dir / "nested/data");
};

TEST_F(SqliteKeyValueStoreTest, ValuesSurviveReopenExactlyAndWithTheirTypes) {
  const std::vector<std::string> keys = {
      "OnFirstTimeHanded?urrency",
      "Room {0}{1}",
      "it's a \"quoted\" key",
      "x'); DROP TABLE settings; --",
      "",
      "ключ комнаты",
      std::string("nul\0inside", 10),
      std::string(kMaxKeyBytes, '?'),
  };
  // Four numbers serve eight keys through `i % 4`, so the fifth key gets 0 again; the reading loop
  // uses the same rule.
  const std::vector<int32_t> ints = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  // Values that rounding or a detour through short text would change: negative zero, the smallest
  // denormal, a third. 16777217 is itself rounded to 16777216 as a float, and that is what must
  // come back.
  const std::vector<float> floats = {0.1f, -0.0f, 3.0f, FLT_MAX, -FLT_MIN, std::numeric_limits<float>::denorm_min(),
                                     16777217.0f, 1.0f / 3.0f};
  const std::vector<std::string> texts = {"", "Слизь", std::string("a\0b", 3), std::string(kMaxStringValueBytes, 'z')};
  {
    // No Save() is called: the store must commit what is pending when the scope ends.
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store->SetInt(keys[i], ints[i % ints.size()]));
    for (size_t i = 0; i < floats.size(); ++i) ASSERT_TRUE(store->SetFloat("f" + std::to_string(i), floats[i]));
    for (size_t i = 0; i < texts.size(); ++i) ASSERT_TRUE(store->SetString("s" + std::to_string(i), texts[i]));
  }
  auto store = OpenOrFail(path);
  ASSERT_TRUE(store);
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE("key #" + std::to_string(i));
    EXPECT_TRUE(store->HasKey(keys[i]));
    EXPECT_EQ(store->GetInt(keys[i], 99), ints[i % ints.size()]);
    EXPECT_EQ(store->GetFloat(keys[i], 9.5f), 9.5f);  // wrong type: default
  }
  for (size_t i = 0; i < floats.size(); ++i) {
    SCOPED_TRACE("float " + std::to_string(floats[i]));
    std::string key = "f" + std::to_string(i);
    // Compared as bits, because == takes -0.0 and 0.0 for equal and would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat(key, 7.0f)), std::bit_cast<uint32_t>(floats[i]));
    EXPECT_EQ(store->GetInt(key, 99), 99);
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE("text #" + std::to_string(i));
    std::string key = "s" + std::to_string(i);
    EXPECT_EQ(store->GetString(key, "dflt"), texts[i]);
    EXPECT_EQ(store->GetInt(key, 99), 99);
  }
  EXPECT_FALSE(store->HasKey("nul"));  // the key with a NUL inside is not cut at it
}

TEST_F(SqliteKeyValueStoreTest, TypeChangesAndDeletionsAreOnDisk) {
  {
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    store->SetInt("Level", 4);
    // The second write replaces value and type under the same key, so after reopening the number
    // is gone and GetInt returns the default of -1 it is given.
    store->SetString("Level", "four");
    store->SetInt("Gone", 1);
    store->SetInt("Kept", 2);
    EXPECT_TRUE(store->DeleteKey("Gone"));
  }
  {
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("Level"), "four");
    EXPECT_EQ(store->GetInt("Level", -1), -1);
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->GetInt("Kept"), 2);
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Save());
  }
  auto store = OpenOrFail(path);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("Level"));
  EXPECT_FALSE(store->HasKey("Kept"));
}

TEST_F(SqliteKeyValueStoreTest, RefusedWriteNeverReachesTheFile) {
  {
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    store->SetString("Name", "kept");
    LogCapture log;
    // One byte over the limit; the reopening test stores exactly the limit. The older value must
    // survive the refusal.
    EXPECT_FALSE(store->SetString("Name", std::string(kMaxStringValueBytes + 1, 'x')));
    EXPECT_FALSE(store->SetFloat("Speed", std::nanf("")));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, path));
  }
  auto store = OpenOrFail(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetString("Name"), "kept");
  EXPECT_FALSE(store->HasKey("Speed"));
}

// A commit the disk refuses keeps the writes in the cache, and the next Save() puts the file right.
TEST_F(SqliteKeyValueStoreTest, WriteTheDiskRefusesIsRetriedBySave) {
  {
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    // Not saved yet, so the failing commit below carries these as well: a deletion and a value
    // have to survive the failure together with the new coins.
    store->SetInt("Before", 1);
    store->DeleteKey("Before");
    store->SetInt("Stays", 5);

    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit goes down, so the process may raise it again.
    rlimit tiny = old;
    tiny.rlim_cur = 1;  // every file write fails, as on a full disk
    // By default the signal sent for crossing the limit kills the process; ignored, it turns into
    // an ordinary write error.
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    LogCapture log;
    bool written = store->SetInt("Coins", 250);
    bool saved = store->Save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_TRUE(written) << "a write goes to the cache; the disk is met at the frame's save";
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path));
    EXPECT_EQ(store->GetInt("Coins"), 250);  // the run goes on with the new value
    EXPECT_TRUE(store->Save());
  }
  auto store = OpenOrFail(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Coins"), 250);
  EXPECT_EQ(store->GetInt("Stays"), 5);
  EXPECT_FALSE(store->HasKey("Before"));
}

// A file the store cannot trust is reported, naming it, and left byte for byte as it was.
TEST_F(SqliteKeyValueStoreTest, DamagedFilesAreRefusedAndLeftUntouched) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* why;
  };
  // Makes a case from a good store with one thing wrong. The store closes at the end of the `if`,
  // before Tamper opens the file, and `change` is captured by value because the returned function
  // outlives this call.
  auto validWith = [this](std::function<void(sqlite3*)> change) {
    return [change](const std::string& p) {
      if (auto store = OpenOrFail(p)) store->SetInt("Coins", 10);
      Tamper(p, change);
    };
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const std::string& p) {
         std::string junk;
         for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 7919) % 251);
         ASSERT_TRUE(WriteFileAtomic(p, junk, nullptr));
       },
       "not a database"},
      {"a text file", [](const std::string& p) { ASSERT_TRUE(WriteFileAtomic(p, "Coins=10\n", nullptr)); },
       "not a database"},
      {"a database cut short",
       [](const std::string& p) {
         // About 500 * 300 = 150000 characters, so the file spans many pages and the cut takes
         // real data with it.
         if (auto store = OpenOrFail(p))
           for (int i = 0; i < 500; ++i) store->SetString("Room " + std::to_string(i), std::string(300, 'r'));
         fs::resize_file(p, fs::file_size(p) / 2);
       },
       "is damaged"},
      {"another program's database",
       [](const std::string& p) {
         Tamper(p, [](sqlite3* db) { Exec(db, "CREATE TABLE people (name TEXT, age INTEGER)"); });
       },
       "not the game's settings"},
      {"an extra table", validWith([](sqlite3* db) { Exec(db, "CREATE TABLE extra (x)"); }),
       "not the game's settings"},
      {"settings table of another shape",
       [](const std::string& p) {
         Tamper(p, [](sqlite3* db) {
           // Version 1 is set so that the columns, not the version, are what the store objects to.
           Exec(db, "CREATE TABLE settings (key TEXT, value TEXT, extra INTEGER); PRAGMA user_version = 1");
         });
       },
       "another shape"},
      {"a newer schema version", validWith([](sqlite3* db) { Exec(db, "PRAGMA user_version = 2"); }),
       "version 2"},
      {"an infinite float",
       validWith([](sqlite3* db) {
         InsertRaw(db, "Speed", [](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, INFINITY); });
       }),
       "'Speed': the number is not finite"},
      {"a double that is no float",
       validWith([](sqlite3* db) { InsertRaw(db, "Speed", [](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, 0.1); }); }),
       "'Speed'"},
      {"a float beyond float range",
       validWith([](sqlite3* db) { InsertRaw(db, "Speed", [](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, 1e300); }); }),
       "'Speed'"},
      {"an integer beyond 32 bits",
       validWith([](sqlite3* db) {
         // 2^40 is 1099511627776, far above the 32-bit maximum of 2147483647, though SQLite itself
         // stores it without complaint.
         InsertRaw(db, "Coins64", [](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, int64_t{1} << 40); });
       }),
       "'Coins64'"},
      {"a null value",
       validWith([](sqlite3* db) { InsertRaw(db, "Nothing", [](sqlite3_stmt* s) { sqlite3_bind_null(s, 2); }); }),
       "'Nothing'"},
      {"a blob value",
       validWith([](sqlite3* db) {
         InsertRaw(db, "Blob", [](sqlite3_stmt* s) { sqlite3_bind_blob(s, 2, "ab", 2, SQLITE_STATIC); });
       }),
       "'Blob'"},
      {"an oversized key",
       validWith([](sqlite3* db) {
         InsertRaw(db, std::string(kMaxKeyBytes + 1, 'k'), [](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, 1); });
       }),
       "longer than"},
      {"an oversized text",
       validWith([](sqlite3* db) {
         std::string big(kMaxStringValueBytes + 1, 't');
         InsertRaw(db, "Big", [&](sqlite3_stmt* s) {
           sqlite3_bind_text(s, 2, big.data(), static_cast<int>(big.size()), SQLITE_TRANSIENT);
         });
       }),
       "'Big'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder caseDir;
    std::string file = caseDir / "Settings.sqlite";
    c.make(file);
    // Taken after the damage and before the open, so the comparison below shows whether the
    // refusal wrote anything.
    const std::string before = Bytes(file);
    std::string error;
    auto failure = SqliteKeyValueStore::OpenFailure::None;
    EXPECT_EQ(SqliteKeyValueStore::Open(file, &error, &failure), nullptr);
    EXPECT_EQ(failure, SqliteKeyValueStore::OpenFailure::Damaged);
    EXPECT_NE(error.find("'" + file + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_EQ(Bytes(file), before);
    for (const char* side : {"-wal", "-journal"}) EXPECT_FALSE(fs::exists(file + side)) << side;
  }
}

// The loop saves once a frame: until then the file holds the last frame's commit, and a process
// that dies without saving keeps exactly that.
TEST_F(SqliteKeyValueStoreTest, WritesReachTheFileAtSaveAndAProcessThatDiesKeepsTheLastSave) {
  Child child = InChild([&](const auto&) {
    auto store = SqliteKeyValueStore::Open(path, nullptr);
    if (!store) return 1;
    for (int frame = 1; frame <= 30; ++frame) {
      store->SetInt("Frame", frame);
      store->SetString("Check", std::to_string(frame));
      // Frame 30 is divisible by 10, so the last saved state has no such key, although frame 29
      // wrote it; finding it would mean an older frame showed through.
      if (frame % 10 == 0) store->DeleteKey("Gone");
      else store->SetInt("Gone", frame);
      if (!store->Save()) return 2;
    }
    store->SetInt("Frame", 999);  // the frame in flight
    store->SetInt("Unsaved", 1);
    ::raise(SIGKILL);
    return 3;
  });
  // -1 tells the kill from the codes 1 to 3, which name a failed open, a failed save or a signal
  // that did not end the child.
  EXPECT_EQ(child.code, -1) << "killed";
  auto store = OpenOrFail(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Frame"), 30);
  EXPECT_EQ(store->GetString("Check"), "30");
  EXPECT_FALSE(store->HasKey("Gone"));
  EXPECT_FALSE(store->HasKey("Unsaved"));
}

// Killed at any moment, also in the middle of a commit, the file opens and holds one whole frame:
// every key of it, no mix of two frames, and no frame older than the last one that was saved.
TEST_F(SqliteKeyValueStoreTest, AKillAtAnyMomentLeavesAWholeRecentFrame) {
  constexpr int kKeys = 40;
  for (int delayMs : {3, 7, 15, 30, 60}) {
    SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
    TempFolder caseDir;
    std::string file = caseDir / "Settings.sqlite";
    Child child = InChild(
        [&](const auto& say) {
          auto store = SqliteKeyValueStore::Open(file, nullptr);
          if (!store) return 1;
          for (int frame = 1;; ++frame) {
            // The frame number in front makes a mix of two frames visible, and the padding makes a
            // commit large: 40 values of over 200 bytes, more than 8000 in all.
            for (int k = 0; k < kKeys; ++k) store->SetString("Room " + std::to_string(k), std::to_string(frame) + std::string(200, 'r'));
            store->SetInt("Frame", frame);
            if (!store->Save()) return 2;
            // Said after Save() has returned, so a line the parent receives stands for a finished
            // commit.
            say(std::to_string(frame));
          }
        },
        std::chrono::milliseconds(delayMs));
    ASSERT_EQ(child.code, -1) << "the child was still saving frames when killed";
    // 0 stands for no reported save; the file may then hold nothing or frame 1.
    int lastSaid = child.lines.empty() ? 0 : std::stoi(child.lines.back());
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store) << "a killed process never leaves the file damaged";
    int frame = store->GetInt("Frame");
    // With 12 as the last line, 12 or 13 is right: the kill may fall between the commit of 13 and
    // its line.
    EXPECT_GE(frame, lastSaid) << "nothing that was saved is lost";
    EXPECT_LE(frame, lastSaid + 1) << "at most the frame in flight beyond it";
    for (int k = 0; frame > 0 && k < kKeys; ++k)
      EXPECT_EQ(store->GetString("Room " + std::to_string(k)), std::to_string(frame) + std::string(200, 'r')) << k;
  }
}

// Each way an open fails says what it is; only a damaged file is called damaged.
TEST_F(SqliteKeyValueStoreTest, AnOpenThatFailsSaysWhetherTheFolderIsReadOnlyTheDiskFullOrTheFileUnopenable) {
  using Failure = SqliteKeyValueStore::OpenFailure;
  struct Case {
    const char* name;
    std::function<std::string(TempFolder&)> make;  // the file's path
    std::function<bool()> inChild;                 // runs in the child before the open
    Failure failure;
    const char* says;
  };
  // The folder loses its write permission last, because the file inside has to be made first.
  auto readOnlyFolder = [](bool withFile) {
    return [withFile](TempFolder& d) {
      std::string folder = d / "data";
      fs::create_directories(folder);
      std::string file = folder + "/Settings.sqlite";
      if (withFile) {
        if (auto store = OpenOrFail(file)) store->SetInt("Coins", 10);
        // Open to everyone, so the folder's rights alone stand in the way.
        fs::permissions(file, fs::perms::all);
      }
      // The child may run as another user by then and has to pass through the temporary folder,
      // for which execute permission is enough.
      fs::permissions(d.path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
      return file;
    };
  };
  auto fullDisk = [] {
    // Runs in the child, so neither the signal nor the limit has to be restored.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1;  // every file write fails, as on a full disk
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
  const Case cases[] = {
      {"a new file in a read-only folder", readOnlyFolder(false), DropRoot, Failure::ReadOnly, "read-only"},
      {"a file in a read-only folder", readOnlyFolder(true), DropRoot, Failure::ReadOnly, "read-only"},
      {"a full disk", [](TempFolder& d) { return d / "Settings.sqlite"; }, fullDisk, Failure::NoSpace, "disk is full"},
      {"a file where its folder should be",
       [](TempFolder& d) { return d.Write("data", "x") + "/Settings.sqlite"; }, [] { return true; }, Failure::CannotOpen,
       "cannot be opened"},
      {"a file that is not a database", [](TempFolder& d) { return d.Write("Settings.sqlite", "Coins=10\n"); },
       [] { return true; }, Failure::Damaged, "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder caseDir;
    // Built in the parent with its full rights; the restriction follows in the child, right before
    // the open.
    std::string file = c.make(caseDir);
    Child child = InChild([&](const auto& say) {
      // 100 reports a failed setup and 101 an open that succeeded against expectation; otherwise
      // the exit code is the failure's own number, which the parent compares.
      if (!c.inChild()) return 100;
      std::string error;
      auto failure = Failure::None;
      auto store = SqliteKeyValueStore::Open(file, &error, &failure);
      say(error);
      return store ? 101 : int(failure);
    });
    ASSERT_NE(child.code, 100) << "could not set the case up";
    EXPECT_EQ(child.code, int(c.failure));
    ASSERT_EQ(child.lines.size(), 1u);
    const std::string& error = child.lines[0];
    EXPECT_NE(error.find("'" + file + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    if (c.failure != Failure::Damaged) {
      EXPECT_EQ(error.find("damaged"), std::string::npos) << error;
    }
  }
}

// The loop is what saves: every frame's end, a pause and a scene change commit what was written.
TEST_F(SqliteKeyValueStoreTest, TheLoopSavesAtTheEndOfEveryFrameAtPauseAndAtASceneChange) {
  // Declared before the engine, which is handed a plain pointer, so the store is destroyed after
  // it.
  auto store = OpenOrFail(path);
  ASSERT_TRUE(store);
  Engine engine;
  engine.SetStore(store.get());
  struct Step {
    const char* when;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"a frame", [&] { engine.Frame(0.02); }},
      {"a pause", [&] { engine.SetPaused(true); }},
      {"a scene change", [&] {
         // The builder writes a setting of its own, so the commit has to cover that as well as the
         // coins.
         engine.RequestSceneLoad([&](Scene&) { store->SetInt("Built", 1); });
         engine.Frame(0.02);
       }},
  };
  int coins = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.when);
    // A new number each time: 1, 2, 3. Repeating a value would leave nothing unsaved, and the
    // check before the step would fail.
    store->SetInt("Coins", ++coins);
    EXPECT_TRUE(store->HasUnsavedWrites());
    step.act();
    EXPECT_FALSE(store->HasUnsavedWrites());
  }
  store->SetInt("Coins", 99);
  engine.Frame(0.02);
  store->SetInt("Coins", 99);
  EXPECT_FALSE(store->HasUnsavedWrites()) << "writing the value a key holds costs no commit";
}

TEST_F(SqliteKeyValueStoreTest, PathThatIsAFolderIsAnError) {
  // Makes a folder at the very path where the file belongs. The open has to report it as
  // unopenable, not damaged, and leave it in place.
  ASSERT_TRUE(CreateFolders(path, nullptr));
  std::string error;
  auto failure = SqliteKeyValueStore::OpenFailure::None;
  EXPECT_EQ(SqliteKeyValueStore::Open(path, &error, &failure), nullptr);
  EXPECT_EQ(failure, SqliteKeyValueStore::OpenFailure::CannotOpen);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
}  // namespace gloop
