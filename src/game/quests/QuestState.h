// Where a quest stands: not taken, counting, waiting for its reward to be claimed, or claimed.
#pragma once

#include <cstdint>

namespace gloop {

// The numbers are what the "Quest" save file stores.
enum class QuestState : int32_t {
  NotUse = 0,
  Active = 1,
  Done = 2,
  Archival = 3,
};

constexpr bool IsKnownQuestState(QuestState state) {
  return int32_t(state) >= int32_t(QuestState::NotUse) && int32_t(state) <= int32_t(QuestState::Archival);
}

}  // namespace gloop
