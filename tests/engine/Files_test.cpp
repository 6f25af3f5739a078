/*
 * Checks the file helpers against the real file system: where the data folder resolves to, atomic
 * writes, bounded reads, folder creation, clearing of leftover temporaries, and rewriting or
 * moving aside a file. The tests that touch the disk work in a TempFolder of their own and inspect
 * it through Names and Read, so a temporary left behind shows up as an extra name. Two tests
 * change state that belongs to the whole process, an environment variable in one and the file size
 * limit with its signal in the other, and undo it before they end so that later tests do not
 * inherit it.
 */
#include "engine/Files.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace gloop {
namespace {

namespace fs = std::filesystem;


// Sorted because directory_iterator gives entries in no particular order, and callers compare the
// result with a fixed list.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Uses EXPECT rather than ASSERT: a failing ASSERT returns without a value, which a function
// returning a string cannot do.
std::string Read(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadFile(path, &bytes, nullptr));
  return bytes;
}

TEST(Files, PersistentDataPathPrecedence) {
  struct Case {
    const char* flag;
    DataPathEnvironment env;
    const char* expected;
  };
  // The rows step down the precedence: flag, gloopDataDir, xdgDataHome plus /gloop, home plus
  // /.local/share/gloop, then a relative folder when nothing is set. Trailing slashes are dropped,
  // and a home of "/" must not produce a double slash.
  const Case cases[] = {
      {"/flag/dir/", {"/env/gloop", "/xdg", "/home/p"}, "/flag/dir"},
      {"relative/dir", {"/env/gloop", "/xdg", "/home/p"}, "relative/dir"},
      {"", {"/env/gloop//", "/xdg", "/home/p"}, "/env/gloop"},
      {"", {"", "/xdg/", "/home/p"}, "/xdg/gloop"},
      // A relative XDG_DATA_HOME is not to be trusted; the home folder is used instead.
      {"", {"", "xdg", "/home/p"}, "/home/p/.local/share/gloop"},
      {"", {"", "", "/home/p/"}, "/home/p/.local/share/gloop"},
      {"", {"", "", "/"}, "/.local/share/gloop"},
      {"", {"", "", ""}, "gloop-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("flag='") + c.flag + "' env='" + c.env.gloopDataDir + "','" + c.env.xdgDataHome +
                 "','" + c.env.home + "'");
    EXPECT_EQ(ResolvePersistentDataPath(c.flag, c.env), c.expected);
  }
}

TEST(Files, ProcessEnvironmentVariantReadsGloopDataDir) {
  const char* old = std::getenv("GLOOP_DATA_DIR");
  // Copied before setenv, which may invalidate the pointer getenv returned. Afterwards the old
  // pointer serves only to tell a variable that was unset from one that was empty.
  std::string saved = old ? old : "";
  ::setenv("GLOOP_DATA_DIR", "/from/env", 1);
  EXPECT_EQ(ResolvePersistentDataPath(""), "/from/env");
  EXPECT_EQ(ResolvePersistentDataPath("/from/flag"), "/from/flag");
  if (old)
    ::setenv("GLOOP_DATA_DIR", saved.c_str(), 1);
  else
    ::unsetenv("GLOOP_DATA_DIR");
}

TEST(Files, AtomicWriteCreatesAndReplacesWithoutLeavingTemporaries) {
  TempFolder dir;
  std::string path = dir / "Coins.dat";
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(path, "old content", &error)) << error;
  // The explicit length keeps the leading zero byte; without it the string would end there and be
  // empty.
  const std::string binary("\0\x01\xff new", 7);
  ASSERT_TRUE(WriteFileAtomic(path, binary, &error)) << error;
  EXPECT_EQ(Read(path), binary);
  ASSERT_TRUE(WriteFileAtomic(path, "", &error)) << error;
  EXPECT_EQ(Read(path), "");
  EXPECT_EQ(Names(dir.path), std::vector<std::string>{"Coins.dat"});
}

// Each way a write can fail must report the path and leave the old file exactly as it was.
TEST(Files, FailedAtomicWriteKeepsOldContent) {
  struct Case {
    const char* name;
    std::function<bool(const std::string& folder)> arrange;  // false: cannot be set up here
    std::function<void(const std::string& folder)> restore;
  };
  // Declared outside the table because one lambda fills it and another reads it back.
  rlimit oldLimit{};
  const Case cases[] = {
      {"the disk refuses more bytes part-way through the file",
       [&](const std::string&) {
         // RLIMIT_FSIZE makes every write past a few bytes fail, as a full disk would; it works for
         // any user, unlike file permissions, which root ignores.
         std::signal(SIGXFSZ, SIG_IGN);
         ::getrlimit(RLIMIT_FSIZE, &oldLimit);
         // Only the soft limit drops to 4 bytes. The hard limit stays, so restore can raise the
         // soft one again without privileges. The signal is ignored first because its default
         // action ends the process; when ignored, the write fails with an error instead.
         rlimit small = oldLimit;
         small.rlim_cur = 4;
         return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
       },
       [&](const std::string&) {
         ::setrlimit(RLIMIT_FSIZE, &oldLimit);
         std::signal(SIGXFSZ, SIG_DFL);
       }},
      {"the folder is read-only",
       [](const std::string& folder) {
         if (::geteuid() == 0) return false;  // root writes anyway
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         return true;
       },
       [](const std::string& folder) { fs::permissions(folder, fs::perms::owner_all); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    std::string path = dir / "Gems.dat";
    // The old file has to exist before arrange runs, since afterwards this write would fail too.
    ASSERT_TRUE(WriteFileAtomic(path, "the old gems", nullptr));
    if (!c.arrange(dir.path)) {
      std::cout << "not checked here (running as root): " << c.name << "\n";
      continue;
    }
    std::string error;
    bool written = WriteFileAtomic(path, std::string(4096, 'n'), &error);
    // Restored before any check, so that nothing further on, such as test output going to a file,
    // runs under the 4-byte limit.
    c.restore(dir.path);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(Read(path), "the old gems");
    EXPECT_EQ(Names(dir.path), std::vector<std::string>{"Gems.dat"});
  }
}

TEST(Files, AtomicWriteIntoMissingFolderFails) {
  TempFolder dir;
  // The writer does not create parent folders, and the error names the target path the caller
  // passed.
  std::string path = dir / "missing/Gems.dat";
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(path, "x", &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
}

TEST(Files, ReadFileBoundsAndErrorsNameThePath) {
  TempFolder dir;
  std::string path = dir / "blob";
  ASSERT_TRUE(WriteFileAtomic(path, std::string(100, 'b'), nullptr));
  std::string out = "untouched", error;
  // The bound is inclusive: 100 bytes pass with a limit of 100 and are refused with 99 below.
  EXPECT_TRUE(ReadFile(path, &out, &error, 100));
  EXPECT_EQ(out.size(), 100u);

  struct Case {
    std::string path;
    size_t maxBytes;
  };
  // Too large, missing, and a folder instead of a file: each must leave the output string as it
  // was.
  for (const Case& c : {Case{path, 99}, Case{dir / "missing", 100}, Case{dir.path, 100}}) {
    SCOPED_TRACE(c.path + " max " + std::to_string(c.maxBytes));
    out = "untouched";
    error.clear();
    EXPECT_FALSE(ReadFile(c.path, &out, &error, c.maxBytes));
    EXPECT_EQ(out, "untouched");
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
  }
}

TEST(Files, CreateFoldersAndFileExists) {
  TempFolder dir;
  std::string nested = dir / "a/b/SaveData";
  std::string error;
  EXPECT_TRUE(CreateFolders(nested, &error)) << error;
  EXPECT_TRUE(CreateFolders(nested, &error)) << error;  // already there is fine
  EXPECT_TRUE(fs::is_directory(nested));

  std::string file = dir / "a/file";
  ASSERT_TRUE(WriteFileAtomic(file, "x", nullptr));
  // A regular file stands where a parent folder would be needed, so the path cannot be created.
  EXPECT_FALSE(CreateFolders(file + "/sub", &error));
  EXPECT_NE(error.find(file), std::string::npos) << error;

  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(nested));
  EXPECT_FALSE(FileExists(dir / "nothing"));
}

TEST(Files, StaleTemporaryFilesOfAKilledWriteGoAndEverythingElseStays) {
  TempFolder dir;
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child exits at once, only to supply a process id that is no longer running. _exit skips
  // the exit handlers and stdio buffers copied from the parent.
  if (child == 0) ::_exit(0);
  // Until it is waited for, an exited child still holds its process id as a zombie.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string dead = std::to_string(child), self = std::to_string(::getpid()), alive = std::to_string(::getppid());
  // A stale name is a stem, ".tmp-", the id of a dead process, "-" and a number.
  const std::vector<std::string> stale = {"inv_Brain.tmp-" + dead + "-3", "Quest.tmp-" + dead + "-0"};
  // Each name misses on one point: a process still running (this one or its parent), an id that is
  // not a number, no trailing number, no stem, or a symbolic link instead of a regular file.
  const std::vector<std::string> kept = {"inv_Brain", "Quest.tmp-" + self + "-1", "Notifications.json.tmp-" + alive + "-2",
                                         "notes.tmp-abc-1", "inv_Brain.tmp-" + dead, ".tmp-" + dead + "-1", "link.tmp-" + dead + "-4"};
  for (const std::string& name : stale) dir.Write(name, "half");
  for (const std::string& name : kept) {
    if (name.starts_with("link"))
      fs::create_symlink(dir / "inv_Brain", dir / name);
    else
      dir.Write(name, "keep");
  }
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir.path), 2);
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir.path), expected);
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir / "missing"), 0);
}

}  // namespace
}  // namespace gloop

namespace gloop {
namespace {

TEST(Files, OpenFileRewritesFromTheFirstByteAndMoveAsideNeverReplaces) {
  TempFolder dir;
  std::string path = dir / "inv_Brain", error;
  OpenFile file;
  bool missing = false;
  EXPECT_FALSE(file.Open(path, &error, &missing));
  EXPECT_TRUE(missing) << "a missing file is told apart";
  ASSERT_TRUE(WriteFileAtomic(path, "0123456789", &error)) << error;
  ASSERT_TRUE(file.Open(path, &error, &missing)) << error;
  std::string bytes;
  // Unlike ReadFile, which refuses a file over its bound, this read succeeds with the first 4 of
  // 10 bytes.
  ASSERT_TRUE(file.ReadAll(&bytes, 4, &error)) << error;
  EXPECT_EQ(bytes, "0123") << "reads stop at the bound asked for";
  ASSERT_TRUE(file.WriteAll("ab", &error)) << error;
  ASSERT_TRUE(file.ReadAll(&bytes, 100, &error)) << error;
  EXPECT_EQ(bytes, "ab23456789") << "a write lands at the first byte, the rest stays";

  // With number 1 taken, the move has to pick 2 and leave the earlier file alone.
  ASSERT_TRUE(WriteFileAtomic(path + ".damaged-1", "older evidence", &error)) << error;
  std::string movedTo;
  ASSERT_TRUE(MoveAside(path, ".damaged-", &movedTo, &error)) << error;
  EXPECT_EQ(movedTo, path + ".damaged-2");
  EXPECT_EQ(Read(path + ".damaged-1"), "older evidence");
  EXPECT_EQ(Read(movedTo), "ab23456789");
  EXPECT_FALSE(MoveAside(path, ".damaged-", &movedTo, &error)) << "nothing left to move";
  EXPECT_NE(error.find(path), std::string::npos) << error;
}

}  // namespace
}  // namespace gloop
