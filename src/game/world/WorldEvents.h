// What the world announces to the rest of the run: locations opened by level, and its analytics events.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

// One per run (engine.Service<WorldEvents>()), so every run starts with no listeners.
struct WorldEvents {
  // Door.OpenLocationEvent: the number of the location behind a level door that opened by level.
  Event<int32_t> OpenLocationEvent;
  // Event name and parameters, e.g. ("location_unlocked", {"level": 3}), for the analytics log.
  Event<const std::string&, const Json&> OnAnalyticsEvent;
};

}  // namespace gloop
