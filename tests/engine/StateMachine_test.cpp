/*
 * Checks the order in which a state machine ends, announces, enters and frees its states, even
 * when a state asks for a switch from inside its own call. States and owner write to one shared
 * log, and each test compares that log with the full expected sequence. Hooks on a state start the
 * nested switches.
 */
#include "engine/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gloop {
namespace {

struct Owner;

// A state that records its calls and may run a switch from inside them; its destructor records
// too, so the test sees when the machine frees it.
struct TestState {
  TestState(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
  ~TestState() { log.push_back("free " + name); }
  void EnterState(Owner&) {
    log.push_back("enter " + name);
    if (onEnter) onEnter();
  }
  // If the machine freed the state during onStep, the last line would read a destroyed name;
  // "still" in the log shows the state outlived its own replacement.
  void StateLogic() {
    log.push_back("step " + name);
    if (onStep) onStep();
    log.push_back("still " + name);  // the state goes on after handing over
  }
  void EndState() { log.push_back("end " + name); }

  std::string name;
  std::vector<std::string>& log;
  std::function<void()> onEnter, onStep;
};

struct Owner {
  std::vector<std::string> log;  // before the machine: freed states still write to it
  StateMachine<TestState, Owner> machine;
  Owned<TestState> Make(const std::string& name) { return MakeOwned<TestState>(name, log); }
  // The setup has to run before the switch, because the state is moved into the machine there and
  // may be entered at once.
  void Switch(const std::string& name, std::function<void(TestState&)> setup = {}) {
    auto next = Make(name);
    if (setup) setup(*next);
    // The callback runs after the old state has ended and before the new one is entered.
    machine.Switch(*this, std::move(next), [this](TestState& s) { log.push_back("announce " + s.name); });
  }
};

TEST(StateMachine, SwitchEndsThenEntersAndFreesReplacedStatesAfterTheOutermostCall) {
  struct Case {
    const char* what;
    std::function<void(Owner&)> run;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"switch from outside frees the old state as it returns",
       [](Owner& o) { o.Switch("b"); },
       {"end a", "announce b", "enter b", "free a"}},
      {"switch from a step keeps the old state alive until the step returns",
       [](Owner& o) {
         o.machine.Current()->onStep = [&o] { o.Switch("b"); };
         o.machine.Step();
       },
       {"step a", "end a", "announce b", "enter b", "still a", "free a"}},
      {"a switch made inside an enter wins, both replaced states live until the outer switch returns",
       [](Owner& o) { o.Switch("b", [&o](TestState& b) { b.onEnter = [&o] { o.Switch("c"); }; }); },
       {"end a", "announce b", "enter b", "end b", "announce c", "enter c", "free a", "free b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owner owner;
    // Puts the machine in state a, then clears the log, so "enter a" is not part of the expected
    // lists. The state still current at the end is freed with the owner, after the comparison.
    owner.machine.Switch(owner, owner.Make("a"));
    owner.log.clear();
    c.run(owner);
    EXPECT_EQ(owner.log, c.expected);
  }
}

TEST(StateMachine, EmptyMachineStepsNothingAndANullSwitchLeavesItEmpty) {
  Owner owner;
  owner.machine.Step();
  owner.machine.Switch(owner, owner.Make("a"));
  // A null switch still ends and frees the current state, but enters nothing.
  owner.machine.Switch(owner, nullptr);
  EXPECT_EQ(owner.machine.Current(), nullptr);
  owner.machine.Step();
  EXPECT_EQ(owner.log, (std::vector<std::string>{"enter a", "end a", "free a"}));
}

}  // namespace
}  // namespace gloop
