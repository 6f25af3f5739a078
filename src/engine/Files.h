// Where the game keeps its data, and file reads and writes that never leave a half-written file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gloop {

// The environment values the persistent data folder depends on; empty means unset.
struct DataPathEnvironment {
  std::string gloopDataDir;  // GLOOP_DATA_DIR
  std::string xdgDataHome;   // XDG_DATA_HOME
  std::string home;          // HOME
};

// The flag if given, else GLOOP_DATA_DIR, else $XDG_DATA_HOME/gloop (only when absolute, as the
// desktop conventions ask), else $HOME/.local/share/gloop, else "gloop-data" in the working folder.
// Trailing slashes are dropped so callers can append "/SaveData/".
std::string ResolvePersistentDataPath(const std::string& flagValue, const DataPathEnvironment& env);
// Same, reading the process environment; warns when it has to fall back to the working folder.
std::string ResolvePersistentDataPath(const std::string& flagValue);

// Creates path and any missing parents. True when the folder exists afterwards.
bool CreateFolders(const std::string& path, std::string* error);

// Replaces path with bytes so that a crash or a failed write leaves either the old or the new
// content: the bytes go to a temporary file in the same folder, are flushed to disk, renamed over
// path, and the folder entry is flushed too. On failure the old file is untouched.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error);

// Reads a whole file into out. A file larger than maxBytes is refused rather than read in part.
inline constexpr size_t kDefaultMaxReadBytes = size_t{64} << 20;
bool ReadFile(const std::string& path, std::string* out, std::string* error,
              size_t maxBytes = kDefaultMaxReadBytes);

// True for an existing regular file (after following links), false for folders and missing paths.
bool FileExists(const std::string& path);
// True when path itself is a symbolic link (dangling or not).
bool IsSymbolicLink(const std::string& path);

// Removes the temporary files WriteFileAtomic leaves behind when the game is killed between writing
// and renaming ("<name>.tmp-<pid>-<n>") from `folder`, except those of a process still running.
// Returns how many went.
int RemoveStaleTemporaryFiles(const std::string& folder);

}  // namespace gloop
