#include "engine/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/Log.h"

namespace gloop {
namespace {

constexpr int64_t kMaxOffsetTicks = DateTime::MaxOffsetMinutes * DateTime::TicksPerMinute;

int64_t ClampTicks(int64_t ticks) {
  if (ticks < DateTime::MinTicks) return DateTime::MinTicks;
  if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
  return ticks;
}

DateTime UtcAt(int64_t ticks) { return *DateTime::FromTicks(ClampTicks(ticks), DateTimeKind::Utc); }

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Whole minutes, nearest, within the range a DateTime can record. Zones promise whole minutes, but a
// historical local mean time from the C library can carry seconds.
int OffsetMinutesAt(const TimeZone& zone, DateTime utc) {
  int64_t ticks = zone.UtcOffsetTicksAt(utc);
  if (ticks > kMaxOffsetTicks) ticks = kMaxOffsetTicks;
  if (ticks < -kMaxOffsetTicks) ticks = -kMaxOffsetTicks;
  int64_t half = DateTime::TicksPerMinute / 2;
  return static_cast<int>(FloorDiv(ticks + half, DateTime::TicksPerMinute));
}

int ClampOffsetMinutes(int offsetMinutes) {
  if (offsetMinutes > DateTime::MaxOffsetMinutes) return DateTime::MaxOffsetMinutes;
  if (offsetMinutes < -DateTime::MaxOffsetMinutes) return -DateTime::MaxOffsetMinutes;
  return offsetMinutes;
}

}  // namespace

FixedTimeZone::FixedTimeZone(int offsetMinutes) : _offsetMinutes(ClampOffsetMinutes(offsetMinutes)) {
  if (_offsetMinutes != offsetMinutes) {
    Log::Warning("FixedTimeZone: offset of " + std::to_string(offsetMinutes) + " minutes is beyond ±14:00; using " +
                 std::to_string(_offsetMinutes));
  }
}

SystemTimeZone::SystemTimeZone() {
  // localtime_r need not look at TZ again after the first call; read it now so a changed TZ is seen.
  tzset();
}

int64_t SystemTimeZone::UtcOffsetTicksAt(DateTime utc) const {
  int64_t sinceEpoch = FloorDiv(utc.Ticks() - DateTime::UnixEpochTicks, DateTime::TicksPerSecond);
  std::time_t seconds = static_cast<std::time_t>(sinceEpoch);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  // tm_gmtoff is what localtime_r found for this very instant, daylight saving included; every C
  // library we ship on (glibc, musl, the web runtime) fills it.
  return static_cast<int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

DateTime ToLocal(DateTime utc, const TimeZone& zone) {
  if (utc.Kind() == DateTimeKind::Local) return utc;
  int offset = OffsetMinutesAt(zone, utc);
  return *DateTime::FromLocalTicks(ClampTicks(utc.Ticks() + offset * DateTime::TicksPerMinute), offset);
}

DateTime ToUtc(DateTime local, const TimeZone& zone) {
  if (local.Kind() == DateTimeKind::Utc) return local;
  const int64_t wall = local.Ticks();
  auto instantFor = [&](int offset) { return UtcAt(wall - offset * DateTime::TicksPerMinute); };
  // An offset fits when the zone really has it at the instant it would give.
  auto fits = [&](int offset) { return OffsetMinutesAt(zone, instantFor(offset)) == offset; };

  if (local.Kind() == DateTimeKind::Local && fits(local.OffsetMinutes())) return instantFor(local.OffsetMinutes());
  // The instant lies within ±14 h of the wall time, and zones change offset at most once in such a window,
  // so the offsets at its two ends are the only candidates.
  int before = OffsetMinutesAt(zone, UtcAt(wall - kMaxOffsetTicks));
  int after = OffsetMinutesAt(zone, UtcAt(wall + kMaxOffsetTicks));
  if (fits(before)) return instantFor(before);  // also the first of a repeated hour
  if (fits(after)) return instantFor(after);
  return instantFor(before);  // skipped wall time
}

DateTime SystemWallClock::UtcNow() const {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
  auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return UtcAt(DateTime::UnixEpochTicks + sinceEpoch.count());
}

VirtualWallClock::VirtualWallClock(DateTime startUtc, FixedTimeZone zone) : _zone(zone), _now(AsUtc(startUtc)) {}

DateTime VirtualWallClock::AsUtc(DateTime value) const {
  if (value.Kind() == DateTimeKind::Local) return ToUtc(value, _zone);
  return UtcAt(value.Ticks());
}

void VirtualWallClock::Advance(int64_t ticks) { _now = _now.AddTicks(ticks); }

void VirtualWallClock::AdvanceSeconds(double seconds) {
  if (!std::isfinite(seconds)) {
    Log::Warning("VirtualWallClock: ignored a non-finite advance of " + std::to_string(seconds) + " s");
    return;
  }
  double owed = seconds * static_cast<double>(DateTime::TicksPerSecond) + _carriedTicks;
  // Past the whole calendar the clock just pins at an end; no remainder is worth keeping there.
  constexpr double kWholeRange = static_cast<double>(DateTime::MaxTicks);
  if (owed >= kWholeRange || owed <= -kWholeRange) {
    _carriedTicks = 0.0;
    Advance(owed > 0 ? DateTime::MaxTicks : -DateTime::MaxTicks);
    return;
  }
  int64_t whole = std::llround(owed);
  _carriedTicks = owed - static_cast<double>(whole);
  Advance(whole);
}

void VirtualWallClock::SetUtcNow(DateTime utc) {
  _now = AsUtc(utc);
  _carriedTicks = 0.0;
}

std::optional<DateTime> ParseStartInstant(std::string_view text) {
  std::optional<DateTime> parsed = DateTime::ParseRoundTrip(text);
  constexpr std::string_view kWholeSecondsForm = "YYYY-MM-DDTHH:MM:SSZ";
  if (!parsed && text.size() == kWholeSecondsForm.size() && text.back() == 'Z') {
    // Only "YYYY-MM-DDTHH:MM:SS" makes this a round-trip text, so the strict parser does the checking.
    std::string withFraction(text.substr(0, text.size() - 1));
    withFraction += ".0000000Z";
    parsed = DateTime::ParseRoundTrip(withFraction);
  }
  if (!parsed) return std::nullopt;
  if (parsed->Kind() == DateTimeKind::Local) {
    return DateTime::FromTicks(parsed->Ticks() - parsed->OffsetMinutes() * DateTime::TicksPerMinute, DateTimeKind::Utc);
  }
  return DateTime::FromTicks(parsed->Ticks(), DateTimeKind::Utc);
}

}  // namespace gloop
