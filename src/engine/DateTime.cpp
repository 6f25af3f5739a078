/*
 * Converts between tick counts, calendar fields and one strict text form. Dates pass through a day
 * number counted from 0001-01-01: FromCivil checks the fields and builds ticks from it, Civil
 * undoes that, and the text functions sit on top of those two. Arithmetic saturates or clamps at
 * the ends of its range, while the factories and the parser return empty for input outside it. The
 * calendar maths relies on a DateTime's ticks not being negative.
 */
#include "engine/DateTime.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace gloop {
namespace {

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
  // which end was passed.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kInt64Max : kInt64Min;
  return sum;
}

int64_t ClampTicks(int64_t ticks) {
  if (ticks < DateTime::MinTicks) return DateTime::MinTicks;
  if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
  return ticks;
}

// Seconds to ticks, nearest, halves away from zero; saturates instead of leaving the int64 range.
int64_t SecondsToTicks(double seconds) {
  // NaN fails both limit tests below and would reach llround, which has no defined result for it.
  if (std::isnan(seconds)) return 0;
  double ticks = seconds * static_cast<double>(TimeSpan::TicksPerSecond);
  // 2^63 is exactly representable; anything at or past it would not convert.
  constexpr double kLimit = 9223372036854775808.0;
  // For example, 1e12 seconds would be 1e19 ticks, past the limit of about 9.22e18, and gives
  // kInt64Max.
  if (ticks >= kLimit) return kInt64Max;
  if (ticks <= -kLimit) return kInt64Min;
  return std::llround(ticks);
}

// Days from 0001-01-01 to the given date, counting 400-year cycles from March so the leap day is last.
int64_t DaysFromCivil(int year, int month, int day) {
  // January and February count as the last months of the year before: 2024-02-29 has y = 2023 and
  // monthFromMarch = 11.
  int64_t y = year - (month <= 2 ? 1 : 0);
  int64_t era = y / 400;  // y >= 0 across our range
  int64_t yearOfEra = y - era * 400;
  int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
  // (153 * m + 2) / 5 is the number of days before month m, counted from March: 0 for March, 31
  // for April, 61 for May.
  int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  // For 1970-01-01, era is 4, yearOfEra 369 and dayOfYear 306, so dayOfEra is 135080 and the
  // result 719162, which times TicksPerDay is UnixEpochTicks.
  int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Day 0 of era 0 is 0000-03-01, which lies 306 days before 0001-01-01.
  return era * 146097 + dayOfEra - 306;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  int64_t z = days + 306;
  int64_t era = z / 146097;
  int64_t dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing by 365. Day 719162 has dayOfEra 135080, and (135080 -
  // 92 + 3 - 0) / 365 gives year 369 of era 4. The last term matters on the era's final day,
  // 146096, a February 29: without it the division would give 400 instead of 399.
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Reads exactly `count` decimal digits at `pos`; no signs, no spaces.
bool ReadDigits(std::string_view text, size_t& pos, int count, int64_t& value) {
  // On failure pos stays where it was, but value may hold part of a number, so callers must not
  // use it.
  if (pos + count > text.size()) return false;
  value = 0;
  for (int i = 0; i < count; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool ReadChar(std::string_view text, size_t& pos, char expected) {
  if (pos >= text.size() || text[pos] != expected) return false;
  ++pos;
  return true;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(SecondsToTicks(seconds)); }

TimeSpan TimeSpan::operator+(TimeSpan o) const { return TimeSpan(SaturatingAdd(_ticks, o._ticks)); }

TimeSpan TimeSpan::operator-(TimeSpan o) const { return *this + -o; }

// The smallest int64 has no positive counterpart, so its negation saturates one tick short.
TimeSpan TimeSpan::operator-() const { return TimeSpan(_ticks == kInt64Min ? kInt64Max : -_ticks); }

std::string TimeSpan::ToClockText() const {
  // Each component alone, two digits at least, sign first, as a "D2" field prints an integer.
  auto field = [](int v) {
    char text[16];
    std::snprintf(text, sizeof text, v < 0 ? "-%02d" : "%02d", v < 0 ? -v : v);
    return std::string(text);
  };
  // Hours() wraps at 24, so a span of 25 hours prints as "01:00:00".
  return field(Hours()) + ":" + field(Minutes()) + ":" + field(Seconds());
}

std::optional<DateTime> DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
  if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
  return DateTime(ticks, kind, 0);
}

std::optional<DateTime> DateTime::FromLocalTicks(int64_t ticks, int offsetMinutes) {
  if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
  if (offsetMinutes < -MaxOffsetMinutes || offsetMinutes > MaxOffsetMinutes) return std::nullopt;
  return DateTime(ticks, DateTimeKind::Local, offsetMinutes);
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // This check also keeps the table index within 0..11; FromCivil takes the 0 as a refusal.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::FromCivil(const CivilTime& c, DateTimeKind kind) {
  int monthDays = DaysInMonth(c.year, c.month);
  if (monthDays == 0 || c.day < 1 || c.day > monthDays) return std::nullopt;
  if (c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59) {
    return std::nullopt;
  }
  if (c.fractionTicks < 0 || c.fractionTicks >= TicksPerSecond) return std::nullopt;
  // The checks above keep the sum within MinTicks..MaxTicks, so it needs no clamp. The int fields
  // are multiplied by int64 constants, so the products do not overflow int.
  int64_t ticks = DaysFromCivil(c.year, c.month, c.day) * TicksPerDay + c.hour * TicksPerHour +
                  c.minute * TicksPerMinute + c.second * TicksPerSecond + c.fractionTicks;
  return DateTime(ticks, kind, 0);
}

CivilTime DateTime::Civil() const {
  CivilTime c;
  CivilFromDays(_ticks / TicksPerDay, c.year, c.month, c.day);
  // Ticks are never below zero, so quotient and remainder split cleanly into the day and the time
  // within it.
  int64_t inDay = _ticks % TicksPerDay;
  c.hour = static_cast<int>(inDay / TicksPerHour);
  c.minute = static_cast<int>(inDay / TicksPerMinute % 60);
  c.second = static_cast<int>(inDay / TicksPerSecond % 60);
  c.fractionTicks = inDay % TicksPerSecond;
  return c;
}

DateTime DateTime::Date() const { return DateTime(_ticks - _ticks % TicksPerDay, _kind, _offsetMinutes); }

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Saturating first keeps the sum from wrapping: MaxTicks plus a huge span stops at kInt64Max,
  // then clamps back to MaxTicks.
  return DateTime(ClampTicks(SaturatingAdd(_ticks, ticks)), _kind, _offsetMinutes);
}

DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(SecondsToTicks(seconds)); }

DateTime DateTime::operator-(TimeSpan span) const { return *this + -span; }

std::string DateTime::ToRoundTripString() const {
  CivilTime c = Civil();
  char buffer[96];
  // The fraction is padded to seven digits because it counts ticks: 1234 ticks must read
  // ".0001234", and the parser accepts no other length.
  int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", c.year, c.month, c.day,
                        c.hour, c.minute, c.second, static_cast<long long>(c.fractionTicks));
  if (_kind == DateTimeKind::Utc) {
    std::snprintf(buffer + n, sizeof buffer - n, "Z");
  } else if (_kind == DateTimeKind::Local) {
    // The sign is taken from the whole offset, since the hours alone can lose it: -30 minutes has
    // -30 / 60 == 0 but must print "-00:30".
    int magnitude = _offsetMinutes < 0 ? -_offsetMinutes : _offsetMinutes;
    std::snprintf(buffer + n, sizeof buffer - n, "%c%02d:%02d", _offsetMinutes < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
  }
  return buffer;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
  size_t pos = 0;
  int64_t year, month, day, hour, minute, second, fraction;
  // The chain stops at the first mismatch, so all seven values are set only once it has passed.
  // Ranges are left to FromCivil, which refuses a text such as one dated 2023-02-29.
  if (!ReadDigits(text, pos, 4, year) || !ReadChar(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
      !ReadChar(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !ReadChar(text, pos, 'T') ||
      !ReadDigits(text, pos, 2, hour) || !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
      !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, second) || !ReadChar(text, pos, '.') ||
      !ReadDigits(text, pos, 7, fraction)) {
    return std::nullopt;
  }
  DateTimeKind kind = DateTimeKind::Unspecified;
  int offsetMinutes = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    kind = DateTimeKind::Utc;
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    bool negative = text[pos] == '-';
    ++pos;
    int64_t offsetHours, offsetMins;
    if (!ReadDigits(text, pos, 2, offsetHours) || !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, offsetMins)) {
      return std::nullopt;
    }
    // Otherwise "+01:60" would be read as 120 minutes and written back as "+02:00".
    if (offsetMins > 59) return std::nullopt;
    offsetMinutes = static_cast<int>(offsetHours * 60 + offsetMins);
    // We only ever write "+00:00" for a zero offset; anything else is not our text.
    if (negative && offsetMinutes == 0) return std::nullopt;
    if (offsetMinutes > MaxOffsetMinutes) return std::nullopt;
    if (negative) offsetMinutes = -offsetMinutes;
    kind = DateTimeKind::Local;
  }
  if (pos != text.size()) return std::nullopt;

  std::optional<DateTime> value = FromCivil({.year = static_cast<int>(year),
                                             .month = static_cast<int>(month),
                                             .day = static_cast<int>(day),
                                             .hour = static_cast<int>(hour),
                                             .minute = static_cast<int>(minute),
                                             .second = static_cast<int>(second),
                                             .fractionTicks = fraction},
                                            kind);
  // FromCivil records a zero offset, so the parsed one is set afterwards; at most 840 either way,
  // it fits in int16_t.
  if (value) value->_offsetMinutes = static_cast<int16_t>(offsetMinutes);
  return value;
}

}  // namespace gloop
