// The short text every amount on screen is shown as: 12.3 K for 12 345, 18.4 Sx for the largest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gloop {

// The suffix of a shortened number; the suffix text is the member's name.
enum class DegreeEnum : int32_t { K = 1, M = 2, B = 3, T = 4, Q = 5, Sx = 6, Sp = 7, Oc = 8 };

std::string_view DegreeName(DegreeEnum degree);

// A number as it reads by itself: 300 as "300", 2.5 as "2.5" (the shortest decimal form that reads
// back to the same float, never in exponent form). Timers, distances and work times show this way.
std::string PlainNumberText(float value);

class FormattedString {
 public:
  // The whole part shown runs from 1 to 1000 at every degree; the fraction has two digits for 1..9,
  // one for 10..99, none for 100..999 and three at 1000. Trailing zeros of the fraction stay.
  static std::string GetString(uint64_t value);
};

}  // namespace gloop
