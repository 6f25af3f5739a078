// Plain values for tween tests to animate, counting how often the tween wrote them.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gloop::test {

template <class V>
struct Animated {
  V value{};
  int writes = 0;

  std::function<V()> Get() {
    return [this] { return value; };
  }
  std::function<void(V)> Set() {
    return [this](V v) {
      value = v;
      ++writes;
    };
  }
};

}  // namespace gloop::test
