// A room's load state, and what follows it: the objects a room passes its state on to.
#pragma once

#include <cstdint>

namespace gloop {

enum class ObjectState : int32_t { Loaded = 0, Freezed = 1, Unloaded = 2 };

class IAsyncStates {
 public:
  virtual ~IAsyncStates() = default;
  virtual void SetState(ObjectState state) = 0;
  // The state last given.
  virtual ObjectState GetState() const = 0;
};

}  // namespace gloop
