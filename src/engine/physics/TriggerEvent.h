// One trigger enter or exit, reported after the fixed step that caused it.
#pragma once

#include "engine/Handle.h"

#include <cstdint>

namespace gloop {

enum class TriggerEventKind : uint8_t { Enter, Exit };

// `trigger` is the trigger collider of the pair; when both are triggers it is the lower id, so the
// scene layer notifies both sides from one event. Either id may already be destroyed on an exit:
// the owners are kept so the caller can still tell whose it was.
struct TriggerEvent {
  TriggerEventKind kind = TriggerEventKind::Enter;
  ColliderId trigger{};
  ColliderId other{};
  ObjectId triggerOwner{};
  ObjectId otherOwner{};

  friend bool operator==(const TriggerEvent&, const TriggerEvent&) = default;
};

}  // namespace gloop
