// An enumeration value outside its range is a programming error. The web build runs without
// exceptions, so it is logged with the game's fixed message and the call does nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Log.h"

namespace gloop {

inline void LogUnexpectedEnum(int64_t value) { Log::Error("Unexpected enum value: " + std::to_string(value)); }

}  // namespace gloop
