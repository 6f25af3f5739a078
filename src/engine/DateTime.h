// Calendar instants as the saves store them: 100 ns ticks since 0001-01-01, with a kind and one exact text form.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gloop {

// A signed length of time in ticks of 100 ns: cooldowns, absences, timers on screen.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}

  // Nearest tick, halves away from zero. Saturates at the int64 ends; NaN gives zero.
  static TimeSpan FromSeconds(double seconds);

  constexpr int64_t Ticks() const { return _ticks; }
  double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
  double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
  double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
  double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }

  // Whole components; each carries the span's sign (-90 s is Minutes() == -1, Seconds() == -30).
  constexpr int64_t Days() const { return _ticks / TicksPerDay; }
  constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

  // "HH:MM:SS" from Hours(), Minutes(), Seconds(), each at least two digits, as the timers on screen
  // show them. Days are not shown; a negative span puts a minus on every component ("-01:-02:-03").
  std::string ToClockText() const;

  // Saturating, so a hostile stored duration cannot overflow into a negative one.
  TimeSpan operator+(TimeSpan o) const;
  TimeSpan operator-(TimeSpan o) const;
  TimeSpan operator-() const;
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t _ticks = 0;
};

// Utc and Local are what the clock hands out; Unspecified is bare ticks read back from a save.
enum class DateTimeKind : uint8_t { Unspecified, Utc, Local };

// Calendar fields of a DateTime (proleptic Gregorian). fractionTicks is below one second: 0..9'999'999.
struct CivilTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int64_t fractionTicks = 0;

  bool operator==(const CivilTime&) const = default;
};

// An instant between 0001-01-01T00:00:00 and 9999-12-31T23:59:59.9999999. A Local value also records
// the UTC offset that applied to it, so its text names that offset and reads back unchanged.
// Comparison and difference look at ticks only, whatever the kind, as the stored ticks are compared.
class DateTime {
 public:
  static constexpr int64_t TicksPerMillisecond = TimeSpan::TicksPerMillisecond;
  static constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
  static constexpr int64_t TicksPerMinute = TimeSpan::TicksPerMinute;
  static constexpr int64_t TicksPerHour = TimeSpan::TicksPerHour;
  static constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
  static constexpr int64_t MinTicks = 0;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01T00:00:00
  // Offsets beyond this are no real zone; texts and zones outside it are refused.
  static constexpr int MaxOffsetMinutes = 14 * 60;

  constexpr DateTime() = default;  // 0001-01-01T00:00:00, Unspecified

  // Empty when ticks are outside [MinTicks, MaxTicks]. A Local value made here records offset +00:00;
  // pass it through ToLocal(ToUtc(...)) of WallClock.h to record its zone's real offset.
  static std::optional<DateTime> FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Local wall time with the offset that applied; empty when ticks or offset are out of range.
  static std::optional<DateTime> FromLocalTicks(int64_t ticks, int offsetMinutes);
  // Empty when any field is out of range (month 13, Feb 29 of a common year, second 60, year 0...).
  static std::optional<DateTime> FromCivil(const CivilTime& civil, DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified, 0); }

  static bool IsLeapYear(int year);
  // 0 when the year or month is out of range.
  static int DaysInMonth(int year, int month);

  constexpr int64_t Ticks() const { return _ticks; }
  constexpr DateTimeKind Kind() const { return _kind; }
  // The offset a Local value was recorded with; 0 for other kinds.
  constexpr int OffsetMinutes() const { return _offsetMinutes; }

  CivilTime Civil() const;
  // Midnight that starts the same calendar day, same kind and offset.
  DateTime Date() const;

  // Arithmetic clamps to the representable range rather than wrapping or failing, so a far-off cooldown
  // stays far off. Kind and offset are kept.
  DateTime AddTicks(int64_t ticks) const;
  // Rounded to the nearest tick, halves away from zero; NaN adds nothing.
  DateTime AddSeconds(double seconds) const;
  DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime operator-(TimeSpan span) const;
  // Never overflows: both ends lie in the representable range.
  TimeSpan operator-(DateTime earlier) const { return TimeSpan(_ticks - earlier._ticks); }

  constexpr bool operator==(const DateTime& o) const { return _ticks == o._ticks; }
  constexpr std::strong_ordering operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }

  // "2026-12-22T21:46:08.1234567Z" (Utc), "2026-12-22T22:46:08.1234567+01:00" (Local),
  // "2026-12-22T21:46:08.1234567" (Unspecified).
  std::string ToRoundTripString() const;
  // Reads exactly the form above and nothing else: seven fraction digits, fields in range, an offset of
  // at most ±14:00 written "+00:00" when zero, no surrounding text. A Local text keeps the local ticks
  // and offset as written.
  static std::optional<DateTime> ParseRoundTrip(std::string_view text);

 private:
  constexpr DateTime(int64_t ticks, DateTimeKind kind, int offsetMinutes)
      : _ticks(ticks), _kind(kind), _offsetMinutes(static_cast<int16_t>(offsetMinutes)) {}

  int64_t _ticks = 0;
  DateTimeKind _kind = DateTimeKind::Unspecified;
  int16_t _offsetMinutes = 0;
};

}  // namespace gloop
