// Calls posted for a later game time, in time order and posting order for equal times.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "engine/Callback.h"
#include "engine/Handle.h"

namespace gloop {

// A due time within this of now counts as reached: delays authored as 0.1 f and frame times summed in
// double differ by such noise, and a call must not slip a whole frame for it.
inline constexpr double kTimeTolerance = 1e-6;

class DelayedCalls {
 public:
  // Calls fn once game time reaches `time`. `owner` may be null for calls that belong to no component.
  void PostAt(ComponentId owner, double time, Callback<void()> fn) {
    _queue.emplace(Key{time, _nextSeq++}, Call{owner, std::move(fn)});
  }

  // Runs every call due by `now`. `alive` says whether an owner still exists; a dead owner's call is dropped.
  template <class Alive>
  void Run(double now, Alive&& alive) {
    while (!_queue.empty() && _queue.begin()->first.time <= now + kTimeTolerance) {
      auto node = _queue.extract(_queue.begin());
      Call& call = node.mapped();
      if (call.owner.IsNull() || alive(call.owner)) call.fn();
    }
  }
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
    Callback<void()> fn;
  };
  std::map<Key, Call> _queue;
  uint64_t _nextSeq = 0;
};

}  // namespace gloop
