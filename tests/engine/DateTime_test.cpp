/*
 * Pins down the calendar arithmetic, the clamping and the text form of DateTime and TimeSpan,
 * which count ticks of 100 ns, a DateTime from the start of year 1. Most expected values are
 * literals, so conversions are held to fixed numbers and not just to each other. Civil builds the
 * dates the tests start from, and Text labels a case in the failure output. The tests share no
 * state and can run in any order.
 */
#include "engine/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace gloop {
namespace {

// Refused fields are recorded as a failure of the running test, which then goes on with a default
// DateTime; dereferencing the empty optional would be undefined behaviour.
DateTime Civil(CivilTime c, DateTimeKind kind = DateTimeKind::Unspecified) {
  std::optional<DateTime> value = DateTime::FromCivil(c, kind);
  EXPECT_TRUE(value.has_value());
  return value.value_or(DateTime());
}

// Numbers are not padded: 21:46:08 with 1'234'567 ticks reads 21:46:8+1234567. It takes raw
// fields, so it can also label a date that no DateTime holds, such as month 13.
std::string Text(const CivilTime& c) {
  return std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) + " " +
         std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" + std::to_string(c.second) + "+" +
         std::to_string(c.fractionTicks);
}

TEST(DateTime, CivilFieldsAndTicksAgreeBothWays) {
  struct Case {
    CivilTime civil;
    int64_t ticks;
  };
  // The tick counts are whole days times 864'000'000'000 plus the time of day. 31 December of year
  // 1 is 364 days after the start, which gives 314'496'000'000'000. The rows around the end of
  // February differ by exactly one day: 29 February to 1 March in 2000, but 28 February to 1 March
  // in 2100. The last row has its fields at their maximum and must land on MaxTicks.
  const Case cases[] = {
      {{.year = 1, .month = 1, .day = 1}, 0},
      {{.year = 1, .month = 12, .day = 31}, 314'496'000'000'000},
      {{.year = 1970, .month = 1, .day = 1}, DateTime::UnixEpochTicks},
      {{.year = 1600, .month = 2, .day = 29}, 504'645'984'000'000'000},  // divisible by 400: leap
      {{.year = 2000, .month = 2, .day = 29}, 630'873'792'000'000'000},
      {{.year = 2000, .month = 3, .day = 1}, 630'874'656'000'000'000},
      {{.year = 2100, .month = 2, .day = 28}, 662'430'528'000'000'000},
      {{.year = 2100, .month = 3, .day = 1}, 662'431'392'000'000'000},  // 2100 has no Feb 29
      {{.year = 2026, .month = 12, .day = 22, .hour = 21, .minute = 46, .second = 8, .fractionTicks = 1'234'567},
       639'335'727'681'234'567},
      {{.year = 9999, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 59, .fractionTicks = 9'999'999},
       DateTime::MaxTicks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.civil));
    EXPECT_EQ(Civil(c.civil).Ticks(), c.ticks);
    std::optional<DateTime> fromTicks = DateTime::FromTicks(c.ticks);
    // Stops here on an empty result, because the next line dereferences it.
    ASSERT_TRUE(fromTicks);
    EXPECT_EQ(fromTicks->Civil(), c.civil);
  }
}

TEST(DateTime, EveryDayOfTheCalendarFollowsTheOneBefore) {
  // Walks all 3.65 million days so a slip at any century or 400-year boundary shows up.
  CivilTime expected{.year = 1, .month = 1, .day = 1};
  // MaxTicks is the last tick of 9999-12-31, so the condition admits the midnight of that day and
  // no later one. Each tick count passed to FromTicks is therefore in range, and its result is
  // dereferenced without a check.
  for (int64_t day = 0; day * DateTime::TicksPerDay <= DateTime::MaxTicks; ++day) {
    CivilTime got = DateTime::FromTicks(day * DateTime::TicksPerDay)->Civil();
    // Checks both directions for the day. FAIL leaves the test at the first mismatch, since one
    // slip would otherwise be reported again for the days after it.
    if (got != expected || Civil(got).Ticks() != day * DateTime::TicksPerDay) {
      FAIL() << "day " << day << " reads " << Text(got) << ", expected " << Text(expected);
    }
    // The expected date advances by its own carry and takes only the month length from DateTime.
    // After 2100-02-28 the day becomes 29, which is more than 28, so it turns into 1 March.
    if (++expected.day > DateTime::DaysInMonth(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
  // The step after 9999-12-31 carries into year 10000, which proves that the walk reached the end
  // of the range.
  EXPECT_EQ(expected.year, 10000);
}

TEST(DateTime, RejectsFieldsAndTicksOutOfRange) {
  // The February rows cover the three leap rules: 2026 is a common year, 2100 is a century not
  // divisible by 400, and 2000 is a leap year that still has no 30th. The upper time limits are
  // exclusive, so hour 24, second 60 and a full second of fraction ticks are refused instead of
  // carried over.
  const CivilTime bad[] = {
      {.year = 0},
      {.year = 10000},
      {.year = 2026, .month = 0},
      {.year = 2026, .month = 13},
      {.year = 2026, .month = 1, .day = 0},
      {.year = 2026, .month = 1, .day = 32},
      {.year = 2026, .month = 4, .day = 31},
      {.year = 2026, .month = 2, .day = 29},
      {.year = 2100, .month = 2, .day = 29},
      {.year = 2000, .month = 2, .day = 30},
      {.year = 2026, .hour = 24},
      {.year = 2026, .hour = -1},
      {.year = 2026, .minute = 60},
      {.year = 2026, .second = 60},
      {.year = 2026, .fractionTicks = -1},
      {.year = 2026, .fractionTicks = DateTime::TicksPerSecond},
  };
  for (const CivilTime& c : bad) {
    SCOPED_TRACE(Text(c));
    EXPECT_FALSE(DateTime::FromCivil(c));
  }
  EXPECT_FALSE(DateTime::FromTicks(-1));
  EXPECT_FALSE(DateTime::FromTicks(DateTime::MaxTicks + 1));
  // Here the ticks are valid and only the offset is one minute too large; the next line turns that
  // round.
  EXPECT_FALSE(DateTime::FromLocalTicks(0, DateTime::MaxOffsetMinutes + 1));
  EXPECT_FALSE(DateTime::FromLocalTicks(-1, 0));
}

TEST(DateTime, ArithmeticRoundsToTicksAndClampsAtTheEnds) {
  DateTime start = Civil({.year = 2026, .month = 12, .day = 22}, DateTimeKind::Utc);
  // 1.23456789 s is 12'345'678.9 ticks, which rounds to 12'345'679; cutting off the fraction would
  // give 12'345'678. The negative case mirrors it.
  EXPECT_EQ((start.AddSeconds(1.23456789) - start).Ticks(), 12'345'679);
  EXPECT_EQ((start.AddSeconds(-1.23456789) - start).Ticks(), -12'345'679);
  EXPECT_EQ((start.AddSeconds(0.02) - start).Ticks(), 200'000);
  // NaN has no place on the time line, so adding it leaves the date as it was.
  EXPECT_EQ(start.AddSeconds(std::nan("")), start);
  EXPECT_EQ(start.AddSeconds(86400.0).Civil().day, 23);
  EXPECT_EQ(start.AddSeconds(1.0).Kind(), DateTimeKind::Utc);

  // Adding this to a date in 2026 overflows int64_t, so the clamp has to be decided without
  // computing the plain sum. -huge - 1 is the smallest int64_t, whose negation would overflow too.
  const int64_t huge = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(start.AddTicks(huge).Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(start.AddTicks(-huge - 1).Ticks(), 0);
  EXPECT_EQ(start.AddSeconds(INFINITY).Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1.0), DateTime::MinValue());
  // A difference may be negative and spans the full range without being clamped at zero, unlike a
  // DateTime.
  EXPECT_EQ((DateTime::MinValue() - DateTime::MaxValue()).Ticks(), -DateTime::MaxTicks);
  EXPECT_EQ((start - TimeSpan(DateTime::TicksPerDay)).Civil().day, 21);
}

TEST(DateTime, ComparesTicksWhateverTheKind) {
  // Saves keep bare ticks; they must compare with what the clock hands out now.
  DateTime utc = Civil({.year = 2026, .month = 5, .day = 1}, DateTimeKind::Utc);
  DateTime bare = *DateTime::FromTicks(utc.Ticks());
  // With an offset of 120 minutes this is a different instant from utc, yet it compares equal: the
  // offset takes no part in the comparison.
  DateTime local = *DateTime::FromLocalTicks(utc.Ticks(), 120);
  EXPECT_EQ(utc, bare);
  EXPECT_EQ(utc, local);
  EXPECT_LT(bare, utc.AddTicks(1));
  EXPECT_GT(local.AddTicks(1), utc);
}

TEST(DateTime, DateKeepsTheDayAndDropsTheTime) {
  // 21:05 at -05:00 is already 02:05 on the 23rd in UTC. Date has to cut the local ticks, so the
  // answer stays the 22nd and keeps its kind and offset.
  DateTime evening = *DateTime::FromLocalTicks(
      Civil({.year = 2026, .month = 12, .day = 22, .hour = 21, .minute = 5, .fractionTicks = 3}).Ticks(), -300);
  DateTime midnight = evening.Date();
  EXPECT_EQ(midnight.Civil(), (CivilTime{.year = 2026, .month = 12, .day = 22}));
  EXPECT_EQ(midnight.Kind(), DateTimeKind::Local);
  EXPECT_EQ(midnight.OffsetMinutes(), -300);
}

TEST(TimeSpan, ComponentsAndClockText) {
  struct Case {
    int64_t ticks;
    int64_t days;
    int hours, minutes, seconds;
    const char* text;
  };
  const int64_t s = DateTime::TicksPerSecond;
  // Components are cut toward zero: one tick short of a second is still 0 seconds, and -90 s is -1
  // minute and -30 seconds. The clock text leaves out the days, so 1 day 02:03:04.5 reads
  // 02:03:04, and each negative part carries its own sign.
  const Case cases[] = {
      {0, 0, 0, 0, 0, "00:00:00"},
      {s - 1, 0, 0, 0, 0, "00:00:00"},
      {3661 * s, 0, 1, 1, 1, "01:01:01"},
      {(86400 + 2 * 3600 + 3 * 60 + 4) * s + s / 2, 1, 2, 3, 4, "02:03:04"},
      {(23 * 3600 + 59 * 60 + 59) * s, 0, 23, 59, 59, "23:59:59"},
      {-90 * s, 0, 0, -1, -30, "00:-01:-30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    TimeSpan span(c.ticks);
    EXPECT_EQ(span.Days(), c.days);
    EXPECT_EQ(span.Hours(), c.hours);
    EXPECT_EQ(span.Minutes(), c.minutes);
    EXPECT_EQ(span.Seconds(), c.seconds);
    EXPECT_EQ(span.ToClockText(), c.text);
  }
  EXPECT_DOUBLE_EQ(TimeSpan(15 * s / 10).TotalSeconds(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan(36 * 3600 * s).TotalDays(), 1.5);
}

TEST(TimeSpan, FromSecondsRoundsAndSaturates) {
  EXPECT_EQ(TimeSpan::FromSeconds(0.02).Ticks(), 200'000);
  EXPECT_EQ(TimeSpan::FromSeconds(-2.5e-7).Ticks(), -3);  // halves away from zero
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).Ticks(), 0);
  EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(TimeSpan::FromSeconds(-INFINITY).Ticks(), std::numeric_limits<int64_t>::min());
  TimeSpan top(std::numeric_limits<int64_t>::max());
  EXPECT_EQ((top + TimeSpan(1)).Ticks(), top.Ticks());
  // -top is one above the smallest int64_t, so taking 5 more would pass the end and must stop at
  // the minimum.
  EXPECT_EQ((-top - TimeSpan(5)).Ticks(), std::numeric_limits<int64_t>::min());
}

TEST(DateTime, RoundTripTextIsExactForEveryKind) {
  struct Case {
    DateTime value;
    const char* text;
  };
  const DateTime sample =
      Civil({.year = 2026, .month = 12, .day = 22, .hour = 21, .minute = 46, .second = 8, .fractionTicks = 1'234'567});
  // The suffix tells the kind: Z for Utc, an offset for Local, nothing for Unspecified. Local
  // ticks are printed as they stand, so the second row adds the hour itself to read 22:46 at
  // +01:00. An offset of -570 minutes is -09:30, and a Local value with offset 0 writes +00:00,
  // not Z, or its kind would be lost on the way back. The last row needs the leading zeros of the
  // fraction.
  const Case cases[] = {
      {*DateTime::FromTicks(sample.Ticks(), DateTimeKind::Utc), "2026-12-22T21:46:08.1234567Z"},
      {*DateTime::FromLocalTicks(sample.AddTicks(DateTime::TicksPerHour).Ticks(), 60),
       "2026-12-22T22:46:08.1234567+01:00"},
      {sample, "2026-12-22T21:46:08.1234567"},
      {*DateTime::FromLocalTicks(sample.Ticks(), -570), "2026-12-22T21:46:08.1234567-09:30"},
      {*DateTime::FromLocalTicks(sample.Ticks(), DateTime::MaxOffsetMinutes), "2026-12-22T21:46:08.1234567+14:00"},
      {*DateTime::FromLocalTicks(sample.Ticks(), 0), "2026-12-22T21:46:08.1234567+00:00"},
      {*DateTime::FromTicks(0, DateTimeKind::Utc), "0001-01-01T00:00:00.0000000Z"},
      {*DateTime::FromTicks(DateTime::MaxTicks), "9999-12-31T23:59:59.9999999"},
      {*DateTime::FromTicks(sample.Date().Ticks() + 7, DateTimeKind::Utc), "2026-12-22T00:00:00.0000007Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value.ToRoundTripString(), c.text);
    std::optional<DateTime> back = DateTime::ParseRoundTrip(c.text);
    ASSERT_TRUE(back);
    // Ticks, kind and offset are compared one by one because DateTime equality looks at the ticks
    // alone.
    EXPECT_EQ(back->Ticks(), c.value.Ticks());
    EXPECT_EQ(back->Kind(), c.value.Kind());
    EXPECT_EQ(back->OffsetMinutes(), c.value.OffsetMinutes());
    EXPECT_EQ(back->ToRoundTripString(), c.text);
  }
}

TEST(DateTime, ParseRefusesAnythingButTheExactForm) {
  // The fraction has exactly seven digits, and letter case, separators and padding are fixed. The
  // signs inside the fraction are there because a general number parser could accept them. -00:00
  // is refused since offset 0 is written +00:00, and +14:01 is one minute past the largest offset.
  // The later rows have the right form but name a date or time that does not exist.
  const char* bad[] = {
      "",
      "2026-12-22",
      "2026-12-22T21:46:08Z",
      "2026-12-22T21:46:08.123456Z",
      "2026-12-22T21:46:08.12345678Z",
      "2026-12-22T21:46:08.1234567z",
      "2026-12-22 21:46:08.1234567Z",
      "2026-12-22t21:46:08.1234567Z",
      " 2026-12-22T21:46:08.1234567Z",
      "2026-12-22T21:46:08.1234567Z ",
      "2026-12-22T21:46:08.1234567Zx",
      "2026-12-22T21:46:08.1234567Z+01:00",
      "2026-12-22T21:46:08.1234567+01",
      "2026-12-22T21:46:08.1234567+0100",
      "2026-12-22T21:46:08.1234567+1:00",
      "2026-12-22T21:46:08.1234567+01:60",
      "2026-12-22T21:46:08.1234567+14:01",
      "2026-12-22T21:46:08.1234567-15:00",
      "2026-12-22T21:46:08.1234567-00:00",
      "2026-12-22T21:46:08,1234567Z",
      "2026-12-22T21:46:08.12345-7Z",
      "2026-12-22T21:46:08.+234567Z",
      "26-12-22T21:46:08.1234567Z",
      "+2026-12-22T21:46:08.1234567Z",
      "2026-1-22T21:46:08.1234567Z",
      "2026-13-01T00:00:00.0000000Z",
      "2026-00-01T00:00:00.0000000Z",
      "2026-02-29T00:00:00.0000000Z",
      "2100-02-29T00:00:00.0000000Z",
      "2026-04-31T00:00:00.0000000Z",
      "0000-01-01T00:00:00.0000000Z",
      "2026-12-22T24:00:00.0000000Z",
      "2026-12-22T23:60:00.0000000Z",
      "2026-12-22T23:59:60.0000000Z",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(DateTime::ParseRoundTrip(text));
  }
  // Bytes after an embedded NUL are still text that is not ours.
  EXPECT_FALSE(DateTime::ParseRoundTrip(std::string_view("2026-12-22T21:46:08.1234567Z\0", 29)));
}

}  // namespace
}  // namespace gloop
