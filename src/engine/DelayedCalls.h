// Calls posted for a later game time, in time order and posting order for equal times.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "engine/Handle.h"

namespace gloop {

class DelayedCalls {
 public:
  // `owner` may be null for calls that belong to no component.
  void Post(ComponentId owner, double delaySeconds, std::function<void()> fn) {
    _queue.emplace(Key{_now + delaySeconds, _nextSeq++}, Call{owner, std::move(fn)});
  }

  // Runs every call due by `now`. `alive` says whether an owner still exists; a dead owner's call is dropped.
  template <class Alive>
  void Run(double now, Alive&& alive) {
    _now = now;
    while (!_queue.empty() && _queue.begin()->first.time <= now) {
      auto node = _queue.extract(_queue.begin());
      Call& call = node.mapped();
      if (call.owner.IsNull() || alive(call.owner)) call.fn();
    }
  }
  void SetNow(double now) { _now = now; }
  size_t Count() const { return _queue.size(); }
  void Clear() { _queue.clear(); }

 private:
  struct Key {
    double time;
    uint64_t seq;
    bool operator<(const Key& o) const { return time != o.time ? time < o.time : seq < o.seq; }
  };
  struct Call {
    ComponentId owner;
    std::function<void()> fn;
  };
  std::map<Key, Call> _queue;
  double _now = 0.0;
  uint64_t _nextSeq = 0;
};

}  // namespace gloop
