// Runs the real gloop executable with arguments and collects what it prints (stdout and stderr).
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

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

}  // namespace gloop
