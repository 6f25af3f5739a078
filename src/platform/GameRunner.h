// Sets a run up from its options (data folder, log, settings store, data) and drives the loop.
#pragma once

#include <cstdint>
#include <string>

#include "platform/RunOptions.h"

namespace gloop {

struct RunSummary {
  uint64_t frames = 0;
  uint64_t fixedSteps = 0;
  double simulatedSeconds = 0.0;
  double realSeconds = 0.0;
};

std::string FormatRunSummary(const RunSummary& summary, bool headless);

// Returns the process exit code: 0 on a clean run, 2 on bad options, 3 when the run cannot start
// (also when the scene it needs does not load, or a headless run ends with the boot held), 4 when
// the settings of the run could not be saved at quit.
int RunGame(const RunOptions& options);
// The designer data folder a run uses: --data, else $GLOOP_DATA, else the shipped data/.
std::string DataRoot(const RunOptions& options);

}  // namespace gloop
