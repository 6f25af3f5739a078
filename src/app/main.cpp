// The gloop executable: parse the command line, run the game.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/DataCheck.h"
#include "platform/GameRunner.h"
#include "platform/RunOptions.h"

// Returns 2 for a bad command line, with the reason and usage on stderr; requested help goes to
// stdout and returns 0.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  gloop::ParsedRunOptions parsed = gloop::ParseRunOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "gloop: %s\n%s", parsed.error.c_str(), gloop::RunOptionsUsage());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", gloop::RunOptionsUsage());
    return 0;
  }
  // Tested after help, so help wins when both are set; the check's result becomes the exit code.
  if (parsed.options.checkData) return gloop::RunDataCheck(gloop::DataRoot(parsed.options));
  return gloop::RunGame(parsed.options);
}
