// Runs the real gloop executable with arguments and collects what it prints (stdout and stderr).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace gloop {

struct GloopProcess {
  int code;
  std::string out;
};

// `binary`: the executable to run, the one built beside the tests when empty.
inline GloopProcess RunGloop(const std::string& args, bool withStderr = true, const std::string& binary = "") {
  std::string command = (binary.empty() ? std::string(GLOOP_BINARY) : binary) + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
  GloopProcess r{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) r.out += buffer;
  int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Runs the executable with every file it writes capped at `maxFileBytes`, as a disk that fills up
// would: a write past the cap fails with an error (the signal that would otherwise kill the
// process is ignored, so the game sees the failed write). Collects stdout and stderr together.
inline GloopProcess RunGloopWithFileCap(const std::vector<std::string>& args, rlim_t maxFileBytes) {
  GloopProcess r{-1, ""};
  int out[2];
  if (::pipe(out) != 0) return r;
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::close(out[0]);
    ::close(out[1]);
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit cap{maxFileBytes, maxFileBytes};
    if (::setrlimit(RLIMIT_FSIZE, &cap) != 0) ::_exit(126);
    std::vector<char*> argv{const_cast<char*>(GLOOP_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(GLOOP_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  char buffer[512];
  ssize_t n;
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) r.out.append(buffer, size_t(n));
  ::close(out[0]);
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) r.code = WEXITSTATUS(status);
  return r;
}

}  // namespace gloop
