// An outside operation that finishes later on the game's own thread: a routine polls it each frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace gloop {

// What the platform's awaitable calls become without threads: the caller keeps the handle and asks
// IsDone() from the loop (a routine's WaitUntil); the work advances inside that call, so everything
// after it already runs on the main thread. Copies share one result.
template <class T>
class Async {
 public:
  struct Progress {
    std::optional<T> value;
    std::string error;  // non-empty: the operation failed
  };
  // Advances the work; returns true once `value` or `error` is set.
  using Step = std::function<bool(Progress&)>;

  Async() : _state(std::make_shared<State>()) { _state->done = true, _state->progress.error = "no operation"; }
  explicit Async(Step step) : _state(std::make_shared<State>()) { _state->step = std::move(step); }

  static Async Resolved(T value) {
    Async a(Step{});
    a._state->done = true;
    a._state->progress.value = std::move(value);
    return a;
  }
  static Async Rejected(std::string error) {
    Async a(Step{});
    a._state->done = true;
    a._state->progress.error = error.empty() ? "failed" : std::move(error);
    return a;
  }

  bool IsDone() const {
    State& s = *_state;
    if (!s.done && s.step) {
      s.done = s.step(s.progress);
      if (s.done) {
        s.step = nullptr;  // drops what the work held (transfers, captures) as soon as it ends
        if (!s.progress.value && s.progress.error.empty()) s.progress.error = "finished without a result";
      }
    }
    return s.done;
  }
  bool Succeeded() const { return IsDone() && _state->progress.value.has_value(); }
  const std::string& Error() const { return _state->progress.error; }
  // Only after Succeeded().
  const T& Value() const { return *_state->progress.value; }

 private:
  struct State {
    Step step;
    bool done = false;
    Progress progress;
  };
  std::shared_ptr<State> _state;
};

struct Done {};
using AsyncDone = Async<Done>;

}  // namespace gloop
