/*
 * Fixes how an amount becomes short text: a whole part, sometimes decimals, and a suffix. The
 * table gives exact texts, and the walk over degrees checks the whole part near each change of
 * suffix.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/core/FormattedString.h"

namespace gloop {
namespace {

TEST(FormattedStringTest, WorkedTable) {
  struct Case {
    uint64_t amount;
    const char* text;
  };
  // A suffix is taken from 1001 of the unit below, so 1000 stays plain and 1001 becomes 1 K.
  // Digits are cut, not rounded: 99999 shows 99.9 K.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1000"},
      {1001, "1 K"},
      {1009, "1 K"},
      {1050, "1.05 K"},
      {1100, "1.10 K"},
      {1234, "1.23 K"},
      {12345, "12.3 K"},
      {99999, "99.9 K"},
      {100000, "100 K"},
      {123456, "123 K"},
      {999999, "999 K"},
      {1000000, "1000 K"},
      {1000500, "1000.500 K"},
      {1000005, "1000.005 K"},
      {1001000, "1 M"},
      {1050000, "1.05 M"},
      {12345678, "12.3 M"},
      {1000999999, "1000.999 M"},
      {1001000000, "1 B"},
      {18446744073709551615ull, "18.4 Sx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(FormattedString::GetString(c.amount), c.text);
  }
}

TEST(FormattedStringTest, WholePartStaysWithinOneToThousandAtEveryDegree) {
  // Walks the boundaries of every degree: the shown whole part never leaves 1..1000.
  uint64_t unit = 1000;
  for (int degree = 1; degree <= 6; ++degree, unit *= 1000) {
    for (uint64_t amount : {unit + 1, unit * 1000, unit * 1001 - 1}) {
      if (amount < unit) continue;  // the last degree's upper probes overflow
      SCOPED_TRACE(amount);
      std::string text = FormattedString::GetString(amount);
      // stoi stops at the first character that is not a digit, so it reads 1000 from "1000.999 K".
      int whole = std::stoi(text);
      EXPECT_GE(whole, 1);
      EXPECT_LE(whole, 1000);
    }
  }
}

}  // namespace
}  // namespace gloop
