// The command line of the gloop executable, parsed into what a run needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gloop {

struct RunOptions {
  bool headless = false;
  double seconds = 0.0;  // 0: until stopped (interactive) / a required value (headless)
  uint64_t seed = 1;
  std::string dataDir;    // empty: GLOOP_DATA_DIR, then $XDG_DATA_HOME/gloop, then ~/.local/share/gloop
  std::string dataRoot;   // designer data folder; empty: the data/ folder of the source tree
  std::string scene;      // scene file to load at start
  std::string script;     // JSON-lines input script (headless)
  std::string dumpState;  // write what the player owns to this file when the run ends
  std::string startTime;  // headless wall-clock start, e.g. "2026-01-01T09:00:00Z"
  int utcOffsetMinutes = 0;
  int fps = 60;
  bool autoplay = false;  // headless: the bot plays (joystick and presses), printing its progress
  std::string screenshot;  // render offscreen and write the last frame there as a PNG
  int width = 0, height = 0;  // window or screenshot size in pixels; 0: the default
  bool dev = false;           // developer keys (heal, kill, camera shows) reach the game
  bool help = false;
};

struct ParsedRunOptions {
  RunOptions options;
  std::string error;  // empty when the command line was good
};

ParsedRunOptions ParseRunOptions(const std::vector<std::string>& args);
const char* RunOptionsUsage();

}  // namespace gloop
