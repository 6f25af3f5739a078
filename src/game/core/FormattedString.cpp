/*
 * Turns amounts and plain floats into the text shown to the player. Amounts up to 1000 print as
 * they are; larger ones are divided by 1000 until below 1 001 000, and the number of divisions
 * picks the suffix. Digits that do not fit are cut off, not rounded.
 */
#include "game/core/FormattedString.h"

#include <array>
#include <charconv>

namespace gloop {

std::string_view DegreeName(DegreeEnum degree) {
  static constexpr std::array<std::string_view, 9> kNames = {"", "K", "M", "B", "T", "Q", "Sx", "Sp", "Oc"};
  int i = int(degree);
  return i >= 1 && i <= 8 ? kNames[size_t(i)] : std::string_view();
}

std::string PlainNumberText(float value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return error == std::errc{} ? std::string(buffer, end) : std::string("0");
}

std::string FormattedString::GetString(uint64_t value) {
  // Built in a stack buffer: the HUD formats every amount on every change.
  char buffer[48];
  char* end = buffer + sizeof(buffer);
  if (value <= 1000) {
    char* p = std::to_chars(buffer, end, value).ptr;
    return std::string(buffer, p);
  }
  int degree = 1;
  // v counts thousandths of the unit shown: 1 234 567 becomes v = 1234 at degree 2 and reads "1.23
  // M".
  uint64_t v = value;
  uint64_t whole = 0, fraction = 0;
  int width = 0;
  for (;;) {
    if (v < 100'000) {
      whole = v / 1000;
      if (v < 10'000) {
        fraction = (v % 1000) / 10;
        width = 2;
      } else {
        fraction = (v % 1000) / 100;
        width = 1;
      }
      break;
    }
    // Stopping below 1 001 000 instead of a million lets 1 000 500 read "1000.500 K"; one more
    // division would leave "1 M".
    if (v >= 1'001'000) {
      v /= 1000;
      ++degree;
      continue;
    }
    whole = v / 1000;
    if (v >= 1'000'000) {
      fraction = v % 1000;
      width = 3;
    }
    break;
  }
  char* p = std::to_chars(buffer, end, whole).ptr;
  if (fraction != 0) {
    *p++ = '.';
    char digits[4] = {'0', '0', '0', '0'};
    // Filled from the right so leading zeros survive: 1050 has fraction 5 at width 2 and reads
    // "1.05 K".
    for (int i = width - 1; i >= 0; --i, fraction /= 10) digits[i] = char('0' + fraction % 10);
    for (int i = 0; i < width; ++i) *p++ = digits[i];
  }
  *p++ = ' ';
  std::string_view suffix = DegreeName(DegreeEnum(degree));
  for (char c : suffix) *p++ = c;
  return std::string(buffer, p);
}

}  // namespace gloop
