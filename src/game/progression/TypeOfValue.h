// How a statistic is shown on cards and in the statistics window.
#pragma once

#include <cstdint>
#include <string>

namespace gloop {

enum class TypeOfValue : int32_t { Float = 0, Int = 1 };

// Int: the whole number, truncated toward zero ("7"). Float: rounded to two decimals with ties to
// even, written without trailing zeros the way the number itself prints ("2.12", "2.1", "18").
std::string FormatStatValue(float value, TypeOfValue type);

}  // namespace gloop
