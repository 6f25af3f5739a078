/*
 * Checks conversion between UTC and local time, the system clock and zone, a clock driven by hand,
 * and the parsing of a start time. Most tests walk a table of round-trip strings or tick counts
 * and compare exactly, down to one tick of 100 nanoseconds. Two helpers turn text into times, and
 * a small zone with fixed summer dates gives repeated and skipped hours without the machine's
 * settings. Only the system zone test changes process state, and it restores the TZ variable when
 * it ends.
 */
#include "engine/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "engine/Log.h"

namespace gloop {
namespace {

// Accepts only text that parses as UTC. A mistake in a table fails the test but does not stop it:
// the default DateTime is returned, so later checks may fail as well.
DateTime Utc(const char* text) {
  std::optional<DateTime> value = DateTime::ParseRoundTrip(text);
  EXPECT_TRUE(value && value->Kind() == DateTimeKind::Utc) << text;
  return value.value_or(DateTime());
}

// Takes text with or without an offset, since the conversion tests need both forms.
DateTime Wall(const char* text) {
  std::optional<DateTime> value = DateTime::ParseRoundTrip(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(DateTime());
}

// Central European rules in miniature: +01:00, and +02:00 from 2026-03-29T01:00Z to 2026-10-25T01:00Z.
class SummerTimeZone final : public TimeZone {
 public:
  int64_t UtcOffsetTicksAt(DateTime utc) const override {
    // The start belongs to summer and the end does not, so at exactly 01:00Z on 25 October the
    // offset is already +01:00.
    bool summer = utc >= Utc("2026-03-29T01:00:00.0000000Z") && utc < Utc("2026-10-25T01:00:00.0000000Z");
    return (summer ? 120 : 60) * DateTime::TicksPerMinute;
  }
};

TEST(WallClock, FixedZonesConvertBothWaysAcrossDayAndYearChanges) {
  struct Case {
    const char* utc;
    int offsetMinutes;
    const char* local;
  };
  // The rows cross days, months and years in both directions. Going back 300 minutes from 02:00 on
  // 1 March 2026 gives 21:00 on 28 February, while in the leap year 2024 going back 240 minutes
  // from 03:00 lands on the 29th.
  const Case cases[] = {
      {"2026-12-22T21:46:08.1234567Z", 60, "2026-12-22T22:46:08.1234567+01:00"},
      {"2026-12-31T23:30:00.0000000Z", 120, "2027-01-01T01:30:00.0000000+02:00"},
      {"2026-03-01T02:00:00.0000000Z", -300, "2026-02-28T21:00:00.0000000-05:00"},
      {"2024-03-01T03:00:00.0000000Z", -240, "2024-02-29T23:00:00.0000000-04:00"},
      {"2026-07-01T20:00:00.0000000Z", 330, "2026-07-02T01:30:00.0000000+05:30"},
      {"2026-07-01T05:00:00.0000000Z", -570, "2026-06-30T19:30:00.0000000-09:30"},
      {"2026-07-01T05:00:00.0000000Z", 0, "2026-07-01T05:00:00.0000000+00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local);
    FixedTimeZone zone(c.offsetMinutes);
    DateTime local = ToLocal(Utc(c.utc), zone);
    EXPECT_EQ(local.ToRoundTripString(), c.local);
    DateTime back = ToUtc(local, zone);
    EXPECT_EQ(back.ToRoundTripString(), c.utc);
    // Bare wall-clock ticks read back from a save convert the same way.
    EXPECT_EQ(ToUtc(*DateTime::FromTicks(local.Ticks()), zone).ToRoundTripString(), c.utc);
  }
  // At the ends of the calendar the result pins instead of leaving the range.
  EXPECT_EQ(ToLocal(Utc("0001-01-01T00:30:00.0000000Z"), FixedTimeZone(-60)).Ticks(), 0);
  // At offset -02:00, 23:00 on the last day would be 01:00 UTC in the year 10000, so the result
  // stays at MaxTicks.
  EXPECT_EQ(ToUtc(Wall("9999-12-31T23:00:00.0000000"), FixedTimeZone(-120)).Ticks(), DateTime::MaxTicks);
}

TEST(WallClock, FixedZoneRefusesOffsetsNoZoneHas) {
  Log::SetStderr(false);
  LogCapture log;
  // An offset out of range is cut to the limit with its sign kept, and each one is logged, hence
  // the count of two.
  EXPECT_EQ(FixedTimeZone(2000).OffsetMinutes(), DateTime::MaxOffsetMinutes);
  EXPECT_EQ(FixedTimeZone(-2000).OffsetMinutes(), -DateTime::MaxOffsetMinutes);
  EXPECT_EQ(log.Count("beyond"), 2u);
  Log::SetStderr(true);
}

TEST(WallClock, ToUtcSettlesRepeatedAndSkippedHours) {
  SummerTimeZone zone;
  struct Case {
    const char* local;
    const char* utc;
  };
  const Case cases[] = {
      {"2026-01-15T12:00:00.0000000", "2026-01-15T11:00:00.0000000Z"},
      {"2026-07-15T12:00:00.0000000", "2026-07-15T10:00:00.0000000Z"},
      // Clocks go back at 03:00 summer time: 02:30 happens twice. Bare ticks take the first.
      {"2026-10-25T02:30:00.0000000", "2026-10-25T00:30:00.0000000Z"},
      // A recorded offset says which of the two it was.
      {"2026-10-25T02:30:00.0000000+02:00", "2026-10-25T00:30:00.0000000Z"},
      {"2026-10-25T02:30:00.0000000+01:00", "2026-10-25T01:30:00.0000000Z"},
      // A recorded offset the zone never has at that time is not trusted.
      {"2026-07-15T12:00:00.0000000+05:00", "2026-07-15T10:00:00.0000000Z"},
      // Clocks go forward at 02:00: 02:30 never happens and is read as winter time.
      {"2026-03-29T02:30:00.0000000", "2026-03-29T01:30:00.0000000Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local);
    // The kind matters: bare text leaves the zone to decide, while text with an offset can pick
    // one of two possible instants.
    EXPECT_EQ(ToUtc(Wall(c.local), zone).ToRoundTripString(), c.utc);
  }
  // Two instants an hour apart show the same wall time, 02:30, and differ only in the offset they
  // carry. That offset is what lets ToUtc tell them apart.
  EXPECT_EQ(ToLocal(Utc("2026-10-25T00:30:00.0000000Z"), zone).ToRoundTripString(),
            "2026-10-25T02:30:00.0000000+02:00");
  EXPECT_EQ(ToLocal(Utc("2026-10-25T01:30:00.0000000Z"), zone).ToRoundTripString(),
            "2026-10-25T02:30:00.0000000+01:00");
}

// Points TZ at a rule string for one test and puts the old value back after.
class ScopedTz {
 public:
  explicit ScopedTz(const char* rule) {
    // The text is copied because the pointer from getenv may no longer be valid after setenv.
    if (const char* old = std::getenv("TZ")) _old = old;
    setenv("TZ", rule, 1);
    // Makes the C library read the changed TZ; the destructor has to call it again for the same
    // reason.
    tzset();
  }
  ~ScopedTz() {
    if (_old) {
      setenv("TZ", _old->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Empty means that TZ was not set at all, which the destructor restores with unsetenv and not
  // with an empty value.
  std::optional<std::string> _old;
};

TEST(WallClock, SystemZoneFollowsDaylightSavingByInstant) {
  // A rule string needs no zone database on the machine: +01:00, summer +02:00 from the last Sunday of
  // March 01:00 UTC to the last Sunday of October 01:00 UTC.
  ScopedTz tz("CET-1CEST,M3.5.0,M10.5.0/3");
  // Created after tz and destroyed before it, so the zone only lives while the rule is in force.
  SystemTimeZone zone;
  struct Case {
    const char* utc;
    int offsetMinutes;
  };
  // The last four rows sit on both sides of each change. At 00:59:59.9999999 the old offset still
  // holds, so rounding that up to the next whole second would give the wrong one.
  const Case cases[] = {
      {"2026-01-15T12:00:00.0000000Z", 60},  {"2026-07-15T12:00:00.0000000Z", 120},
      {"2026-03-29T00:59:59.9999999Z", 60},  {"2026-03-29T01:00:00.0000000Z", 120},
      {"2026-10-25T00:59:59.9999999Z", 120}, {"2026-10-25T01:00:00.0000000Z", 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utc);
    EXPECT_EQ(zone.UtcOffsetTicksAt(Utc(c.utc)), c.offsetMinutes * DateTime::TicksPerMinute);
  }
  EXPECT_EQ(ToLocal(Utc("2026-07-15T12:00:00.0000000Z"), zone).ToRoundTripString(),
            "2026-07-15T14:00:00.0000000+02:00");
  EXPECT_EQ(ToUtc(Wall("2026-10-25T02:30:00.0000000+01:00"), zone).ToRoundTripString(), "2026-10-25T01:30:00.0000000Z");
}

TEST(WallClock, SystemClockReadsTheOperatingSystem) {
  SystemWallClock clock;
  DateTime now = clock.UtcNow();
  EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
  int64_t osSeconds = static_cast<int64_t>(std::time(nullptr));
  int64_t ourSeconds = (now.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
  // The two clocks are read one after the other, and std::time gives whole seconds, so a small
  // difference is allowed.
  EXPECT_LE(std::llabs(ourSeconds - osSeconds), 5);
  EXPECT_EQ(clock.LocalNow().Kind(), DateTimeKind::Local);
}

TEST(VirtualWallClock, FractionalStepsAddUpExactly) {
  struct Case {
    double step;
    int count;
    int64_t totalTicks;
  };
  // A third of a second is 3333333.33 ticks, so cutting each step to whole ticks would lose one
  // tick in every three steps. The clock has to carry the fraction over for the totals to come out
  // exact.
  const Case cases[] = {
      {0.02, 50, DateTime::TicksPerSecond},
      {0.02, 1'000'000, 20'000 * DateTime::TicksPerSecond},
      {1.0 / 3.0, 3, DateTime::TicksPerSecond},
      {1.0 / 3.0, 30'000, 10'000 * DateTime::TicksPerSecond},
      {1.0 / 60.0, 60, DateTime::TicksPerSecond},
      {1e-8, 10, 1},  // a tenth of a tick at a time still arrives
      {-0.02, 50, -DateTime::TicksPerSecond},
  };
  const DateTime start = Utc("2026-12-22T21:46:08.0000000Z");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << " x " << c.count);
    VirtualWallClock clock(start);
    bool everyStepExact = true;
    for (int i = 0; i < c.count; ++i) {
      DateTime before = clock.UtcNow();
      clock.AdvanceSeconds(c.step);
      // 0.02 seconds is exactly 200'000 ticks, so these steps may not vary by even one tick. Steps
      // with a fraction may, so only their total is checked. One flag collects the result, which
      // avoids up to a million separate failures.
      if (c.step == 0.02 && (clock.UtcNow() - before).Ticks() != 200'000) everyStepExact = false;
    }
    EXPECT_TRUE(everyStepExact);
    EXPECT_EQ((clock.UtcNow() - start).Ticks(), c.totalTicks);
  }
}

TEST(VirtualWallClock, ReportsItsZoneAndJumps) {
  VirtualWallClock clock(Utc("2026-12-22T21:46:08.0000000Z"), FixedTimeZone(60));
  EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(clock.LocalNow().ToRoundTripString(), "2026-12-22T22:46:08.0000000+01:00");
  clock.Advance(DateTime::TicksPerHour * 2);
  EXPECT_EQ(clock.LocalNow().ToRoundTripString(), "2026-12-23T00:46:08.0000000+01:00");

  // A jump forgets the fraction of a tick owed: 0.4 carried plus 0.4 after would round up to one.
  clock.AdvanceSeconds(2e-8);
  // Each call adds 0.2 of a tick, so the two calls before the jump leave 0.4 owed.
  clock.AdvanceSeconds(2e-8);
  DateTime target = Utc("2027-01-01T00:00:00.0000000Z");
  clock.SetUtcNow(target);
  clock.AdvanceSeconds(2e-8);
  clock.AdvanceSeconds(2e-8);
  EXPECT_EQ(clock.UtcNow(), target);

  // Starting or jumping from local wall time goes through the clock's zone.
  clock.SetUtcNow(Wall("2027-01-01T01:00:00.0000000+01:00"));
  EXPECT_EQ(clock.UtcNow().ToRoundTripString(), "2027-01-01T00:00:00.0000000Z");
  // The clock's zone does not shift this start: 01:00 without an offset stays 01:00Z, while the
  // jump above, written with +01:00, became 00:00Z.
  VirtualWallClock fromLocal(Wall("2027-01-01T01:00:00.0000000"), FixedTimeZone(60));
  EXPECT_EQ(fromLocal.UtcNow().ToRoundTripString(), "2027-01-01T01:00:00.0000000Z");  // Unspecified is UTC
}

TEST(VirtualWallClock, RefusesNonFiniteStepsAndPinsAtTheEnds) {
  Log::SetStderr(false);
  LogCapture log;
  DateTime start = Utc("2026-12-22T21:46:08.0000000Z");
  VirtualWallClock clock(start);
  // NaN and infinity leave the time as it was and are logged once each.
  clock.AdvanceSeconds(std::nan(""));
  clock.AdvanceSeconds(INFINITY);
  EXPECT_EQ(clock.UtcNow(), start);
  EXPECT_EQ(log.Count("non-finite"), 2u);
  Log::SetStderr(true);

  // 1e300 is finite, so it is not refused, but it is far beyond the calendar and beyond int64_t;
  // the clock has to stop at the end without overflowing.
  clock.AdvanceSeconds(1e300);
  EXPECT_EQ(clock.UtcNow().Ticks(), DateTime::MaxTicks);
  // The clock is already at MaxTicks, so a plain 64-bit addition would overflow here.
  clock.Advance(std::numeric_limits<int64_t>::max());
  EXPECT_EQ(clock.UtcNow().Ticks(), DateTime::MaxTicks);
  clock.AdvanceSeconds(-1e300);
  EXPECT_EQ(clock.UtcNow().Ticks(), 0);
  clock.AdvanceSeconds(-0.02);
  EXPECT_EQ(clock.UtcNow().Ticks(), 0);
}

TEST(WallClock, StartInstantFlag) {
  struct Case {
    const char* text;
    const char* utc;  // nullptr: refused
  };
  // Whole seconds are accepted only with a Z. With seven decimals, a Z, an offset or nothing at
  // all will do, and nothing means UTC. An offset is turned into UTC: 22:46 at +01:00 gives
  // 21:46Z.
  const Case cases[] = {
      {"2026-12-22T21:46:08Z", "2026-12-22T21:46:08.0000000Z"},
      {"2026-12-22T21:46:08.1234567Z", "2026-12-22T21:46:08.1234567Z"},
      {"2026-12-22T22:46:08.1234567+01:00", "2026-12-22T21:46:08.1234567Z"},
      {"2026-12-22T21:46:08.1234567", "2026-12-22T21:46:08.1234567Z"},
      {"2026-12-22T21:46:08", nullptr},
      {"2026-12-22T21:46:08+01:00", nullptr},
      {"2026-12-22T21:46Z", nullptr},
      {"2026-12-22T21:46:60Z", nullptr},
      {"2026-12-22T21:46:08ZZ", nullptr},
      {"2026-12-22T21:46.08.Z", nullptr},
      {"0001-01-01T00:30:00.0000000+01:00", nullptr},  // before the calendar starts once in UTC
      {"", nullptr},
      {"now", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<DateTime> parsed = ParseStartInstant(c.text);
    if (c.utc == nullptr) {
      EXPECT_FALSE(parsed);
    } else {
      // Has to be ASSERT, because the next line reads through the optional.
      ASSERT_TRUE(parsed);
      EXPECT_EQ(parsed->ToRoundTripString(), c.utc);
    }
  }
}

}  // namespace
}  // namespace gloop
