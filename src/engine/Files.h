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

// Moves path to the first free name "<path><suffix><n>" (n from 1), never over another file; the
// new name goes to movedTo. False, with the reason, when no name is free or the move fails.
bool MoveAside(const std::string& path, std::string_view suffix, std::string* movedTo, std::string* error);

// A small file kept open for a whole run and always read and rewritten from its first byte, each
// with one positioned call: the system applies a write this small whole, so a killed game leaves the
// old or the new bytes, never a mix.
class OpenFile {
 public:
  OpenFile() = default;
  ~OpenFile() { Close(); }
  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  // Opens an existing file for reading and writing, never through a symbolic link: one would aim the
  // writes at a file anywhere. False with the system's reason when it cannot; `missing` tells a file
  // that is not there, `link` a symbolic link standing at its name.
  bool Open(const std::string& path, std::string* error, bool* missing = nullptr, bool* link = nullptr);
  bool IsOpen() const { return _fd >= 0; }
  // True when it closed the file.
  bool Close();
  // Up to maxBytes from the first byte.
  bool ReadAll(std::string* out, size_t maxBytes, std::string* error);
  // Writes bytes at the first byte; a write the system cuts short is a failure ("short write").
  bool WriteAll(std::string_view bytes, std::string* error);

 private:
  int _fd = -1;
};

}  // namespace gloop
