// Typed multicast events with connection handles that unsubscribe when they go out of scope.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/Callback.h"

namespace gloop {

namespace detail {
// One subscriber. The event's list and every raise walking a snapshot each hold a reference, so a
// subscriber that leaves while it is being called stays alive until that raise is done with it.
struct EventSlot {
  virtual ~EventSlot() = default;
  uint64_t id = 0;
  uint32_t refs = 0;
  bool alive = true;
};

// The subscriber list of one event, kept in Event.cpp so that every header holding an event stays
// light. The event and each of its connections hold a reference; once the event is gone the list is
// closed and its connections count as disconnected.
struct EventCore;
EventCore* OpenEventCore();
void CloseEventCore(EventCore* core);
void RetainEventCore(EventCore* core);
void ReleaseEventCore(EventCore* core);
bool EventCoreOpen(const EventCore* core);
uint64_t AddEventSlot(EventCore* core, EventSlot* slot);
void DisconnectEventSlot(EventCore* core, uint64_t id);
void ClearEventSlots(EventCore* core);
size_t EventSlotCount(const EventCore* core);
// Calls `call` on each subscriber of a snapshot of the list that is still alive when its turn comes.
void RaiseEvent(const EventCore* core, void (*call)(EventSlot& slot, void* context), void* context);
}  // namespace detail

// Owns one subscription. Move-only; destruction or Reset() unsubscribes. Safe to outlive the event.
class Connection {
 public:
  Connection() = default;
  Connection(detail::EventCore* core, uint64_t id) : _core(core), _id(id) {
    if (_core) detail::RetainEventCore(_core);
  }
  Connection(Connection&& o) noexcept : _core(std::exchange(o._core, nullptr)), _id(std::exchange(o._id, 0)) {}
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Reset();
      _core = std::exchange(o._core, nullptr);
      _id = std::exchange(o._id, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Reset(); }

  void Reset() {
    if (_core) {
      if (detail::EventCoreOpen(_core)) detail::DisconnectEventSlot(_core, _id);
      detail::ReleaseEventCore(std::exchange(_core, nullptr));
    }
    _id = 0;
  }
  bool Connected() const { return _id != 0 && _core && detail::EventCoreOpen(_core); }

 private:
  detail::EventCore* _core = nullptr;
  uint64_t _id = 0;
};

// Subscribers are called in subscription order. Raising walks a snapshot: a subscriber added
// while raising is first called on the next raise, one removed while raising is not called again.
template <class... Args>
class Event {
 public:
  using Handler = Callback<void(Args...)>;

  Event() : _core(detail::OpenEventCore()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { detail::CloseEventCore(_core); }

  [[nodiscard]] Connection Subscribe(Handler handler) {
    auto* slot = new Slot(std::move(handler));
    return Connection(_core, detail::AddEventSlot(_core, slot));
  }

  void Raise(Args... args) const {
    auto call = [&](detail::EventSlot& slot) { static_cast<Slot&>(slot).handler(args...); };
    using Call = decltype(call);
    detail::RaiseEvent(
        _core, [](detail::EventSlot& slot, void* context) { (*static_cast<Call*>(context))(slot); }, &call);
  }
  void operator()(Args... args) const { Raise(args...); }

  size_t SubscriberCount() const { return detail::EventSlotCount(_core); }
  void Clear() { detail::ClearEventSlots(_core); }

 private:
  struct Slot final : detail::EventSlot {
    explicit Slot(Handler h) : handler(std::move(h)) {}
    Handler handler;
  };
  detail::EventCore* _core;
};

}  // namespace gloop
