// A piece of player-facing text named by table and entry, with the values it is formatted with.
#pragma once

#include <string>
#include <vector>

namespace gloop {

struct LocalizedString {
  std::string table;
  std::string entry;
  std::vector<std::string> arguments;  // fill "{0}", "{1}", ... in the translated text

  friend bool operator==(const LocalizedString&, const LocalizedString&) = default;
};

}  // namespace gloop
