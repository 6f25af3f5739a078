// Typed multicast events with connection handles that unsubscribe when they go out of scope.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace gloop {

namespace detail {
struct EventCore {
  virtual ~EventCore() = default;
  virtual void Disconnect(uint64_t id) = 0;
};
}  // namespace detail

// Owns one subscription. Move-only; destruction or Reset() unsubscribes. Safe to outlive the event.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventCore> core, uint64_t id) : _core(std::move(core)), _id(id) {}
  Connection(Connection&& o) noexcept : _core(std::move(o._core)), _id(std::exchange(o._id, 0)) {}
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Reset();
      _core = std::move(o._core);
      _id = std::exchange(o._id, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Reset(); }

  void Reset() {
    if (auto core = _core.lock()) core->Disconnect(_id);
    _core.reset();
    _id = 0;
  }
  bool Connected() const { return _id != 0 && !_core.expired(); }

 private:
  std::weak_ptr<detail::EventCore> _core;
  uint64_t _id = 0;
};

// Subscribers are called in subscription order. Raising walks a snapshot: a subscriber added
// while raising is first called on the next raise, one removed while raising is not called again.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : _core(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Connection Subscribe(Handler handler) {
    uint64_t id = ++_core->nextId;
    _core->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(handler), true}));
    return Connection(_core, id);
  }

  void Raise(Args... args) const {
    auto snapshot = _core->slots;  // copies shared pointers, not handlers
    for (auto& slot : snapshot)
      if (slot->alive) slot->handler(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

  size_t SubscriberCount() const { return _core->slots.size(); }
  void Clear() {
    for (auto& slot : _core->slots) slot->alive = false;
    _core->slots.clear();
  }

 private:
  struct Slot {
    uint64_t id;
    Handler handler;
    bool alive;
  };
  struct Core : detail::EventCore {
    std::vector<std::shared_ptr<Slot>> slots;
    uint64_t nextId = 0;
    void Disconnect(uint64_t id) override {
      for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]->id == id) {
          slots[i]->alive = false;
          slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
          return;
        }
    }
  };
  std::shared_ptr<Core> _core;
};

}  // namespace gloop
