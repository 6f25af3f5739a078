/*
 * Parses the stored exit time and gives the rounded minutes between it and the present. The Clock
 * overload only reads the present moment and defers to the other.
 */
#include "game/core/TimeSystem.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace gloop {

std::optional<int32_t> TimeSystem::GetTimeOfAbsence(std::string_view exitTime, DateTime now) {
  std::optional<DateTime> exit = DateTime::ParseRoundTrip(exitTime);
  if (!exit) {
    Log::Warning("Exit time '" + std::string(exitTime.substr(0, 64)) + "' is not a stored date and time");
    return std::nullopt;
  }
  // Wall time against wall time, as the player reads the two clocks.
  double minutes = std::nearbyint((now - *exit).TotalMinutes());
  // The clamp must come before the cast, because converting a double outside the range of int32_t
  // is undefined: 3e9 minutes becomes 2147483647.
  constexpr double kMin = double(std::numeric_limits<int32_t>::min());
  constexpr double kMax = double(std::numeric_limits<int32_t>::max());
  return int32_t(minutes < kMin ? kMin : minutes > kMax ? kMax : minutes);
}

std::optional<int32_t> TimeSystem::GetTimeOfAbsence(std::string_view exitTime, const Clock& clock) {
  return GetTimeOfAbsence(exitTime, clock.Now());
}

}  // namespace gloop
