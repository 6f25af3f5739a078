// Where the benchmarks find the shipped designer data, whatever folder they are started from.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gloop {

// GLOOP_DATA when set, else the data folder of the source tree the benchmarks were built from (a
// compile-time path: the file's own name is relative under a shared compiler cache).
inline std::string BenchDataRoot() {
  if (const char* env = std::getenv("GLOOP_DATA"); env && *env) return env;
  return std::string(GLOOP_SOURCE_DIR) + "/data";
}

// True when the root holds the game scene; the benchmarks that need data skip with this message otherwise.
inline bool BenchDataFound(std::string* message) {
  std::string scene = BenchDataRoot() + "/scenes/Game.json";
  if (std::filesystem::is_regular_file(scene)) return true;
  *message = "no designer data at '" + BenchDataRoot() + "' (set GLOOP_DATA to the game's data folder)";
  return false;
}

}  // namespace gloop
