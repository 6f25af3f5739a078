// An analytics event's parameters, kept in the order the event lists them. A type of its own so the
// advertising and event-log interfaces can name it without the JSON library.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace gloop {

struct EventParameters : std::vector<std::pair<std::string, nlohmann::json>> {
  using vector::vector;
};

}  // namespace gloop
