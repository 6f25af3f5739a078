#include "game/progression/TypeOfValue.h"

#include <cmath>
#include <cstdio>

namespace gloop {

namespace {

std::string WithoutTrailingZeros(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

}  // namespace

std::string FormatStatValue(float value, TypeOfValue type) {
  if (!std::isfinite(value)) return "0";
  if (type == TypeOfValue::Int) return WithoutTrailingZeros(std::trunc(double(value)), 0);
  // The float widened to double is exact; nearbyint rounds the hundredths to nearest, ties to even.
  double cents = std::nearbyint(double(value) * 100.0);
  return WithoutTrailingZeros(cents / 100.0, 2);
}

}  // namespace gloop
