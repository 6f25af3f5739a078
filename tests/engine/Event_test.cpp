/*
 * Checks who gets called when an Event is raised while its subscribers come and go. Each test logs
 * the calls as strings and compares the whole list, so a wrong order, a missing call and an extra
 * call all show. A Connection owns its subscription: destroying or resetting it ends the calls.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gloop {
namespace {

TEST(Event, CallsSubscribersInOrderAndStopsAfterConnectionDies) {
  Event<int> e;
  std::vector<std::string> calls;
  Connection a = e.Subscribe([&](int v) { calls.push_back(std::string(1, 'a').append(std::to_string(v))); });
  std::optional<Connection> b = e.Subscribe([&](int v) { calls.push_back(std::string(1, 'b').append(std::to_string(v))); });
  Connection c = e.Subscribe([&](int v) { calls.push_back(std::string(1, 'c').append(std::to_string(v))); });
  e.Raise(1);
  // Emptying the optional runs the Connection's destructor, which is what unsubscribes here.
  b.reset();
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}

TEST(Event, SubscriberLeavingOrJoiningWhileRaised) {
  Event<> e;
  std::vector<std::string> calls;
  Connection second, late;
  Connection first = e.Subscribe([&] {
    calls.push_back("first");
    second.Reset();  // removed before its turn in this raise: not called
    // A subscriber added during a raise waits for the next one. The check keeps the second raise
    // from subscribing again, so the first raise logs first and self, the second first and late.
    if (!late.Connected()) late = e.Subscribe([&] { calls.push_back("late"); });
  });
  second = e.Subscribe([&] { calls.push_back("second"); });
  Connection self;
  self = e.Subscribe([&] {
    calls.push_back("self");
    self.Reset();  // leaving from inside its own call
  });
  e.Raise();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "first", "late"}));
}

TEST(Event, ConnectionOutlivingEventIsHarmless) {
  Connection c;
  {
    Event<> e;
    c = e.Subscribe([] {});
    EXPECT_TRUE(c.Connected());
  }
  EXPECT_FALSE(c.Connected());
  // Resetting after the event is gone must do nothing, and in particular not reach into the
  // destroyed event.
  c.Reset();
}

}  // namespace
}  // namespace gloop
