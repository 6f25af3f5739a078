// What the world announces to the rest of the run: locations opened by level.
#pragma once

#include <cstdint>

#include "engine/Event.h"

namespace gloop {

// One per run (engine.Service<WorldEvents>()), so every run starts with no listeners.
struct WorldEvents {
  // Door.OpenLocationEvent: the number of the location behind a level door that opened by level.
  Event<int32_t> OpenLocationEvent;
};

}  // namespace gloop
