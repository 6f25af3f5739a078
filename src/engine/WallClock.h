// Wall-clock time and time zones: the only way the game learns the date, so headless runs are exact.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/DateTime.h"

namespace gloop {

// How far local time is ahead of UTC at a given instant. Offsets are whole minutes.
class TimeZone {
 public:
  virtual ~TimeZone() = default;
  // Ticks to add to `utc` (read as a UTC instant whatever its kind) to get local wall time.
  virtual int64_t UtcOffsetTicksAt(DateTime utc) const = 0;
};

// One offset all year round: virtual clocks and tests.
class FixedTimeZone final : public TimeZone {
 public:
  // Clamped to ±DateTime::MaxOffsetMinutes with a warning: no real zone lies beyond.
  explicit FixedTimeZone(int offsetMinutes = 0);
  int OffsetMinutes() const { return _offsetMinutes; }
  int64_t UtcOffsetTicksAt(DateTime) const override { return _offsetMinutes * DateTime::TicksPerMinute; }

 private:
  int _offsetMinutes = 0;
};

// The machine's zone as the C library sees it (TZ or the system setting), daylight saving by instant.
// TZ is read when the zone is made.
class SystemTimeZone final : public TimeZone {
 public:
  SystemTimeZone();
  int64_t UtcOffsetTicksAt(DateTime utc) const override;
};

// A Local value, with the zone's offset at that instant recorded. A Local input comes back unchanged;
// Unspecified is read as UTC. Clamped at the ends of the representable range.
DateTime ToLocal(DateTime utc, const TimeZone& zone);
// A Utc value. Local and Unspecified inputs are wall time in `zone`. A Local value's recorded offset
// settles the repeated hour when clocks go back; a wall time skipped when clocks go forward is read
// with the offset from before the change (02:30 in a skipped hour becomes 03:30 after it).
DateTime ToUtc(DateTime local, const TimeZone& zone);

// Where the game reads the date and time of day. The game loop's Clock reads through one of these.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual DateTime UtcNow() const = 0;
  virtual const TimeZone& Zone() const = 0;
  DateTime LocalNow() const { return ToLocal(UtcNow(), Zone()); }
};

// The operating system's clock and zone: interactive runs.
class SystemWallClock final : public WallClock {
 public:
  DateTime UtcNow() const override;
  const TimeZone& Zone() const override { return _zone; }

 private:
  SystemTimeZone _zone;
};

// A clock that moves only when told: headless runs and tests. Advancing by fractions of a second keeps
// the rounding remainder, so a long run of fixed steps lands on the exact total.
class VirtualWallClock final : public WallClock {
 public:
  // A Local start is converted through `zone`; an Unspecified one is read as UTC.
  explicit VirtualWallClock(DateTime startUtc = DateTime(), FixedTimeZone zone = FixedTimeZone(0));

  DateTime UtcNow() const override { return _now; }
  const TimeZone& Zone() const override { return _zone; }

  // Negative amounts go back in time, as a player changing the device clock would.
  void Advance(int64_t ticks);
  // Non-finite amounts are refused with a warning.
  void AdvanceSeconds(double seconds);
  // Jumps to an instant (converted as in the constructor) and forgets any carried remainder.
  void SetUtcNow(DateTime utc);

 private:
  DateTime AsUtc(DateTime value) const;

  FixedTimeZone _zone;
  DateTime _now;
  double _carriedTicks = 0.0;  // part of a tick owed by earlier AdvanceSeconds calls, within ±0.5
};

// The start instant of a headless run from its command-line flag: the round-trip text (a Local text is
// converted with its own offset, an Unspecified one is read as UTC) or "YYYY-MM-DDTHH:MM:SSZ".
// Returns a Utc value, or empty for anything else.
std::optional<DateTime> ParseStartInstant(std::string_view text);

}  // namespace gloop
