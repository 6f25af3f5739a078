/*
 * Checks how long the player was away, counted in whole minutes from a stored exit text to a given
 * time or to the engine's clock. A text that does not parse gives no value and a logged warning.
 */
#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/TimeSystem.h"

namespace gloop {
namespace {

TEST(TimeSystemTest, AbsenceInWholeMinutesHalvesToEven) {
  DateTime now = *DateTime::FromLocalTicks(DateTime::FromCivil({.year = 2026, .month = 3, .day = 5, .hour = 12})->Ticks(), 60);
  struct Case {
    int64_t secondsAway;
    int32_t minutes;
  };
  // Seconds are divided by 60 and rounded, halves to the even minute: 90 s is 1.5 and gives 2, 150
  // s is 2.5 and also gives 2. An exit later than now gives negative minutes.
  const Case cases[] = {{0, 0},    {29, 0},   {30, 0},   {31, 1},    {90, 2},     {150, 2},
                        {210, 4},  {-90, -2}, {-30, 0},  {86400, 1440}, {3599, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsAway);
    DateTime exit = now.AddTicks(-c.secondsAway * DateTime::TicksPerSecond);
    EXPECT_EQ(TimeSystem::GetTimeOfAbsence(exit.ToRoundTripString(), now), c.minutes);
  }
}

TEST(TimeSystemTest, ReadsTheClockAndRefusesOtherTexts) {
  Engine engine;
  std::string exit = engine.Time().Now().ToRoundTripString();
  engine.VirtualClock()->AdvanceSeconds(600);
  EXPECT_EQ(TimeSystem::GetTimeOfAbsence(exit, engine.Time()), 10);
  LogCapture log;
  Log::SetStderr(false);
  // The last text differs from a stored one by its trailing space, so the whole string has to
  // match.
  for (const char* bad : {"", "yesterday", "2026-01-01 10:00", "2026-01-01T10:00:00.0000000+00:00 "}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(TimeSystem::GetTimeOfAbsence(bad, engine.Time()).has_value());
  }
  Log::SetStderr(true);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a stored date and time"));
}

}  // namespace
}  // namespace gloop
