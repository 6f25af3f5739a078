/*
 * Handles a program's files on a POSIX system: picks the data folder, replaces files whole, reads
 * them under a size cap and clears up after interrupted writes. WriteFileAtomic puts the bytes in
 * a temporary file beside the target, flushes it, then renames it over the target. The process id
 * in that temporary name is what RemoveStaleTemporaryFiles later parses to tell a dead writer's
 * leftovers from a live one's, so the two must agree on the format. OpenFile instead keeps one
 * descriptor and reads and writes in place from offset 0. Failures come back as false plus an
 * optional error text.
 */
#include "engine/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace gloop {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string ErrnoText(int err) { return std::strerror(err); }

// The size check keeps a lone "/" intact, so "/data//" becomes "/data" but "//" becomes "/".
std::string DropTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// `folder` must not be empty, because back() on an empty string is undefined.
std::string Join(const std::string& folder, const char* name) {
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string EnvOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// "saves/a.json" gives "saves", "/a.json" gives "/", and a bare "a.json" gives ".", so the result
// can always be opened as a folder.
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writes every byte, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view bytes, int* err) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

int FsyncRetrying(int fd) {
  int rc;
  do rc = ::fsync(fd);
  while (rc != 0 && errno == EINTR);
  return rc;
}

}  // namespace

std::string ResolvePersistentDataPath(const std::string& flagValue, const DataPathEnvironment& env) {
  if (!flagValue.empty()) return DropTrailingSlashes(flagValue);
  if (!env.gloopDataDir.empty()) return DropTrailingSlashes(env.gloopDataDir);
  // The XDG standard has relative paths ignored, so one falls through to the home folder.
  if (!env.xdgDataHome.empty() && env.xdgDataHome.front() == '/')
    return Join(DropTrailingSlashes(env.xdgDataHome), "gloop");
  if (!env.home.empty()) return Join(DropTrailingSlashes(env.home), ".local/share/gloop");
  return "gloop-data";
}

std::string ResolvePersistentDataPath(const std::string& flagValue) {
  DataPathEnvironment env{EnvOrEmpty("GLOOP_DATA_DIR"), EnvOrEmpty("XDG_DATA_HOME"), EnvOrEmpty("HOME")};
  std::string path = ResolvePersistentDataPath(flagValue, env);
  if (flagValue.empty() && env.gloopDataDir.empty() && env.xdgDataHome.empty() && env.home.empty())
    Log::Warning("No HOME, XDG_DATA_HOME or GLOOP_DATA_DIR set: keeping game data in '" + path +
                 "' under the working folder");
  return path;
}

bool CreateFolders(const std::string& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Success is judged by what exists afterwards, not by `ec`, so a folder that was already there
  // or that another process just made counts as created.
  if (std::error_code kind; std::filesystem::is_directory(path, kind)) return true;
  SetError(error, "could not create folder '" + path + "': " +
                      (ec ? ec.message() : std::string("a file of that name is in the way")));
  return false;
}

// False usually means the old file is untouched, but a failed folder flush also returns false with
// the new content already in place.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
  static std::atomic<unsigned> counter{0};
  // The temporary name is unique per process and call, so two writers never share a half file.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL refuses an existing name, for example one left by an earlier process with the same
    // id; only that case is worth another counter value.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    SetError(error, "could not write '" + path + "': cannot create a temporary file: " + ErrnoText(errno));
    return false;
  }

  // `err` is taken by value before the cleanup runs, since close and unlink may overwrite errno.
  auto fail = [&](const char* step, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    SetError(error, "could not write '" + path + "': " + step + ": " + ErrnoText(err));
    return false;
  };
  int err = 0;
  if (!WriteAll(fd, bytes, &err)) return fail("writing failed", err);
  // The data must reach the disk before the rename; otherwise a power cut could leave the final
  // name on an empty or partial file.
  if (FsyncRetrying(fd) != 0) return fail("flushing to disk failed", errno);
  int closeResult = ::close(fd);
  // Marks the descriptor as gone so that `fail` does not close the number again, which another
  // thread may have been given by then.
  fd = -1;
  if (closeResult != 0 && errno != EINTR) return fail("closing failed", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("replacing the old file failed", errno);

  // The new name only survives a power cut once the folder entry is on disk as well. The file is
  // already in place, so a failure here is reported but does not undo the write.
  int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    bool synced = FsyncRetrying(dir) == 0;
    int syncErr = errno;
    ::close(dir);
    // EINVAL means the file system cannot flush a folder at all, so it is not counted as a
    // failure.
    if (!synced && syncErr != EINVAL) {
      SetError(error, "wrote '" + path + "' but could not flush its folder: " + ErrnoText(syncErr));
      return false;
    }
  }
  return true;
}

bool ReadFile(const std::string& path, std::string* out, std::string* error, size_t maxBytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "could not read '" + path + "': " + ErrnoText(errno));
    return false;
  }
  struct stat st {};
  // Opening a folder read-only succeeds, so it is caught here to give a clear message.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    SetError(error, "could not read '" + path + "': it is a folder");
    return false;
  }
  // Read up to one byte past the limit rather than trusting the size on disk, which may change
  // under us or be zero for special files.
  std::string data;
  char buffer[64 * 1024];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      SetError(error, "could not read '" + path + "': " + ErrnoText(err));
      return false;
    }
    if (n == 0) break;
    // Checked before appending, so `data` never exceeds the limit. With a limit of 70000, a first
    // read of 65536 passes and a second of 4464 just fits; 4465 would be refused.
    if (data.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      SetError(error, "refused to read '" + path + "': it is larger than " + std::to_string(maxBytes) + " bytes");
      return false;
    }
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (out) *out = std::move(data);
  return true;
}

// Follows symbolic links, so a link to a regular file counts and a dangling one does not.
bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsSymbolicLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

namespace {

// The writer's process id when `name` is "<something>.tmp-<pid>-<n>" as WriteFileAtomic names its
// temporary files; 0 for any other name.
pid_t TemporaryFileOwner(std::string_view name) {
  // "a.json.tmp-4121-7" has its marker at 6, leaving "4121-7" and so process 4121. Searching from
  // the end lets the part before it contain ".tmp-" too.
  size_t tmp = name.rfind(".tmp-");
  if (tmp == std::string_view::npos || tmp == 0) return 0;
  std::string_view rest = name.substr(tmp + 5);
  size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return 0;
  auto digits = [](std::string_view d) {
    // Ten digits at most always fit a long long, so the conversion cannot overflow.
    return !d.empty() && d.size() <= 10 && d.find_first_not_of("0123456789") == std::string_view::npos;
  };
  std::string_view pid = rest.substr(0, dash), counter = rest.substr(dash + 1);
  if (!digits(pid) || !digits(counter)) return 0;
  long long value = 0;
  std::from_chars(pid.data(), pid.data() + pid.size(), value);
  // Zero must not get through as an id, because kill would take it as the caller's whole process
  // group.
  return value > 0 && value <= 0x7fffffff ? pid_t(value) : 0;
}

// Signal 0 delivers nothing and only tests for the process; EPERM means it exists but belongs to
// another user.
bool ProcessRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

int RemoveStaleTemporaryFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (dirent* entry = ::readdir(dir)) {
    pid_t owner = TemporaryFileOwner(entry->d_name);
    // Our own and another running game's files may be mid-write; the rest were left by a kill.
    if (owner == 0 || owner == ::getpid() || ProcessRunning(owner)) continue;
    std::string path = Join(folder, entry->d_name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) {
      ++removed;
    } else {
      Log::Warning("Cannot remove the stale temporary file '" + path + "': " + ErrnoText(errno));
    }
  }
  ::closedir(dir);
  if (removed > 0)
    Log::Info("Removed " + std::to_string(removed) + " temporary file(s) left in '" + folder + "' by an interrupted write");
  return removed;
}

bool MoveAside(const std::string& path, std::string_view suffix, std::string* movedTo, std::string* error) {
  std::string aside;
  for (int n = 1; n < 1000 && aside.empty(); ++n) {
    std::string candidate = path + std::string(suffix) + std::to_string(n);
    // Only ENOENT proves a name free. Other errors count as taken, so an unsearchable folder ends
    // in "no free name" after 999 tries.
    if (::access(candidate.c_str(), F_OK) != 0 && errno == ENOENT) aside = candidate;
  }
  if (aside.empty()) {
    SetError(error, "no free name to move '" + path + "' to");
    return false;
  }
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    SetError(error, "cannot move '" + path + "' aside: " + std::strerror(errno));
    return false;
  }
  if (movedTo) *movedTo = aside;
  return true;
}

// The source is left with -1, so just one object ever closes the descriptor.
OpenFile::OpenFile(OpenFile&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    Close();
    _fd = std::exchange(other._fd, -1);
  }
  return *this;
}

bool OpenFile::Open(const std::string& path, std::string* error, bool* missing, bool* link) {
  Close();
  // O_NOFOLLOW makes the open fail with ELOOP when the last part of the path is a symbolic link,
  // which is how `link` gets set.
  _fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  int why = errno;
  if (missing) *missing = _fd < 0 && why == ENOENT;
  if (link) *link = _fd < 0 && why == ELOOP;
  if (_fd < 0) SetError(error, std::strerror(why));
  return _fd >= 0;
}

bool OpenFile::Close() {
  if (_fd < 0) return false;
  ::close(_fd);
  _fd = -1;
  return true;
}

// Unlike ReadFile, a file longer than `maxBytes` is not refused: its beginning is returned with
// true. `out` must not be null.
bool OpenFile::ReadAll(std::string* out, size_t maxBytes, std::string* error) {
  out->assign(maxBytes, '\0');
  ssize_t n;
  do {
    n = ::pread(_fd, out->data(), maxBytes, 0);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    SetError(error, std::strerror(errno));
    out->clear();
    return false;
  }
  out->resize(size_t(n));
  return true;
}

// Overwrites from the start without shortening the file: 5 bytes written over 8 leave the last 3
// as they were.
bool OpenFile::WriteAll(std::string_view bytes, std::string* error) {
  ssize_t written;
  do {
    written = ::pwrite(_fd, bytes.data(), bytes.size(), 0);
  } while (written < 0 && errno == EINTR);
  if (written == ssize_t(bytes.size())) return true;
  SetError(error, written < 0 ? std::string(std::strerror(errno)) : "short write");
  return false;
}

}  // namespace gloop
