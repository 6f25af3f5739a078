// One state object at a time, with enter, step and end: what tentacles and enemy minds are made of.
#pragma once

#include <utility>
#include <vector>

#include "engine/Owned.h"

namespace gloop {

// `State` offers EnterState(Owner&), StateLogic() and EndState(). A switch ends the old state and
// then enters the new one. A state may switch its machine from inside its own enter or step, and a
// state's end may start another switch; every object replaced while any such call runs stays alive
// until the outermost call into the machine returns, so the caller can finish safely.
template <class State, class Owner>
class StateMachine {
 public:
  StateMachine() = default;
  explicit StateMachine(Owned<State> first) : _current(std::move(first)) {}

  State* Current() const { return _current.get(); }

  // The current state's logic; nothing while there is no state.
  void Step() {
    Call call(*this);
    if (_current) _current->StateLogic();
  }

  // Ends the current state, shows `next` to `beforeEnter` (for example to log it), then enters it.
  // A null `next` leaves the machine without a state.
  template <class BeforeEnter>
  void Switch(Owner& owner, Owned<State> next, BeforeEnter&& beforeEnter) {
    Call call(*this);
    if (_current) {
      _current->EndState();
      _retired.push_back(std::move(_current));
    }
    _current = std::move(next);
    if (!_current) return;
    beforeEnter(*_current);
    _current->EnterState(owner);
  }
  void Switch(Owner& owner, Owned<State> next) {
    Switch(owner, std::move(next), [](State&) {});
  }

 private:
  // Counts the calls into the machine that are running; the last to return frees what was replaced.
  struct Call {
    explicit Call(StateMachine& m) : machine(m) { ++machine._depth; }
    ~Call() {
      if (--machine._depth == 0) machine._retired.clear();
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    StateMachine& machine;
  };

  Owned<State> _current;
  std::vector<Owned<State>> _retired;
  int _depth = 0;
};

}  // namespace gloop
