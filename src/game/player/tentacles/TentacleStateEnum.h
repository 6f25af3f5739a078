// The six states of a tentacle, with the values the game logs and dumps.
#pragma once

#include <cstdint>
#include <string_view>

namespace gloop {

enum class TentacleStateEnum : int32_t { Reach = 0, Grab = 1, Pull = 2, Release = 3, Retract = 4, Idle = 5 };

// The enum name as the state-change and pull-error logs print it.
constexpr std::string_view TentacleStateName(TentacleStateEnum state) {
  switch (state) {
    case TentacleStateEnum::Reach: return "Reach";
    case TentacleStateEnum::Grab: return "Grab";
    case TentacleStateEnum::Pull: return "Pull";
    case TentacleStateEnum::Release: return "Release";
    case TentacleStateEnum::Retract: return "Retract";
    case TentacleStateEnum::Idle: return "Idle";
  }
  return "Unknown";
}

}  // namespace gloop
