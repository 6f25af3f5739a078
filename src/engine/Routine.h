// Routines: code that waits and resumes on the game loop (game seconds, real seconds, the next frame,
// the next fixed step, a condition, or another routine), written as C++ coroutines.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>
#include <vector>

#include "engine/Callback.h"
#include "engine/Handle.h"
#include "engine/Owned.h"

namespace gloop {

class Component;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, NextFixedStep, Until };

// What the innermost running coroutine of one started routine waits for. Shared by the routine and the
// routines it awaits, so the scheduler looks in one place.
struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0.0;      // game or real time at which the wait ends
  uint64_t afterFrame = 0;  // NextFrame: resume on a later frame than this one
  uint64_t afterStep = 0;   // NextFixedStep: resume after a later step than this one
  Callback<bool()> condition;  // empty: the wait is over
  std::coroutine_handle<> leaf;
};

// Where the waits read time from; the scheduler fills it before resuming anything.
struct RoutineClock {
  double gameTime = 0.0;
  double realTime = 0.0;
  uint64_t frame = 0;
  uint64_t fixedStep = 0;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait* wait = nullptr;
    const RoutineClock* clock = nullptr;
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& p = h.promise();
        if (p.parent) {
          p.wait->leaf = p.parent;
          return p.parent;
        }
        if (p.wait) p.wait->leaf = {};
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool Valid() const { return bool(_handle); }
  Handle Release() { return std::exchange(_handle, {}); }

  // Awaiting a routine runs it inside the caller and resumes the caller when it is done.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) noexcept {
    promise_type& child = _handle.promise();
    child.wait = caller.promise().wait;
    child.clock = caller.promise().clock;
    child.parent = caller;
    child.wait->leaf = _handle;
    return _handle;
  }
  void await_resume() {
    if (_handle && _handle.promise().error) std::rethrow_exception(_handle.promise().error);
  }

 private:
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

namespace detail {
template <class Fill>
struct WaitAwaiter {
  Fill fill;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    Routine::promise_type& p = h.promise();
    RoutineWait& w = *p.wait;
    w = RoutineWait{};
    w.leaf = h;
    fill(w, *p.clock);
  }
  void await_resume() const noexcept {}
};
template <class Fill>
WaitAwaiter<Fill> MakeWait(Fill fill) {
  return WaitAwaiter<Fill>{std::move(fill)};
}
}  // namespace detail

// co_await WaitForSeconds(1.5f): resumes on the first frame whose game time reaches now + 1.5 s.
inline auto WaitForSeconds(double seconds) {
  return detail::MakeWait([seconds](RoutineWait& w, const RoutineClock& c) {
    w.kind = WaitKind::GameSeconds;
    w.until = c.gameTime + seconds;
  });
}
// Real (unscaled) seconds: keeps counting while the game is paused or slowed.
inline auto WaitForSecondsRealtime(double seconds) {
  return detail::MakeWait([seconds](RoutineWait& w, const RoutineClock& c) {
    w.kind = WaitKind::RealSeconds;
    w.until = c.realTime + seconds;
  });
}
inline auto NextFrame() {
  return detail::MakeWait([](RoutineWait& w, const RoutineClock& c) {
    w.kind = WaitKind::NextFrame;
    w.afterFrame = c.frame;
  });
}
inline auto NextFixedStep() {
  return detail::MakeWait([](RoutineWait& w, const RoutineClock& c) {
    w.kind = WaitKind::NextFixedStep;
    w.afterStep = c.fixedStep;
  });
}
// Checked once a frame after the frame update, starting the frame after the wait began.
inline auto WaitUntil(Callback<bool()> condition) {
  return detail::MakeWait([condition = std::move(condition)](RoutineWait& w, const RoutineClock& c) mutable {
    w.kind = WaitKind::Until;
    w.afterFrame = c.frame;
    w.condition = std::move(condition);
  });
}
inline auto WaitWhile(Callback<bool()> condition) {
  return WaitUntil([condition = std::move(condition)] { return !condition || !condition(); });
}

// Runs every started routine. Owners are components; the scheduler never outlives their calls to Stop.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineClock& Clock() { return _clock; }

  // Runs the routine at once up to its first wait, like a direct call would.
  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  void Clear();
  bool IsRunning(RoutineId id) const;
  size_t Count() const { return _routines.Count(); }

  // Frame phase: game/real seconds, next frame and conditions. Fixed phase: next fixed step.
  void ResumeFramePhase();
  void ResumeFixedPhase();

 private:
  struct Entry {
    Component* owner = nullptr;
    Routine::Handle root;
    Owned<RoutineWait> wait;
    bool running = false;
    bool stopRequested = false;
  };
  bool Ready(const RoutineWait& w, bool fixedPhase) const;
  void Resume(RoutineId id);
  void Finish(RoutineId id);

  HandlePool<Entry, RoutineId> _routines;
  RoutineClock _clock;
  std::vector<RoutineId> _order;  // start order, so resumption order is stable
};

}  // namespace gloop
