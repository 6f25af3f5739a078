// Drives something that waits on a real socket until it is done, without sleeping: each turn runs one
// step and yields; a real-time guard stops a broken test instead of hanging it.
#pragma once

#include <chrono>
#include <thread>

namespace gloop::testing_support {

template <class Done, class Step>
bool PumpUntil(Done done, Step step, std::chrono::milliseconds guard = std::chrono::seconds(20)) {
  auto start = std::chrono::steady_clock::now();
  while (!done()) {
    if (std::chrono::steady_clock::now() - start > guard) return false;
    step();
    std::this_thread::yield();
  }
  return true;
}

}  // namespace gloop::testing_support
