// How long the player was away, from the exit time the game stored when it last ran.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/DateTime.h"

namespace gloop {

class Clock;

class TimeSystem {
 public:
  // The text is the round-trip form of DateTime (the one form every stored date and time uses),
  // written from the local clock. Whole minutes from then to `now`, halves to even; negative when the
  // clock was set back. Empty, with a warning, for a text that is not that form.
  static std::optional<int32_t> GetTimeOfAbsence(std::string_view exitTime, DateTime now);
  static std::optional<int32_t> GetTimeOfAbsence(std::string_view exitTime, const Clock& clock);
};

}  // namespace gloop
