// Where the remote configuration's answer came from, numbered as the boot step and its logs expect.
#pragma once

#include <cstdint>
#include <string_view>

namespace gloop {

enum class ConfigOrigin : int32_t {
  Default = 0,  // no configuration at all: the authored data serves
  Cached = 1,   // the last answer from the network, kept by an earlier run
  Remote = 2,   // fresh from the network
};

constexpr std::string_view ConfigOriginName(ConfigOrigin origin) {
  switch (origin) {
    case ConfigOrigin::Default: return "Default";
    case ConfigOrigin::Cached: return "Cached";
    case ConfigOrigin::Remote: return "Remote";
  }
  return "";
}

}  // namespace gloop
