// One table of translated texts (such as "UI"), as loaded from its file under data/locales/.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/localization/Locale.h"

namespace gloop {

struct StringTable {
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  // Texts by locale index; an empty text means the entry is not translated into that locale yet.
  using Texts = std::array<std::string, kLocaleCount>;

  std::string name;
  std::unordered_map<std::string, Texts, TextHash, std::equal_to<>> entries;
};

// Parses a table file of the form
//   {"table": "UI", "entries": {"Play": {"en": "Play", "ru": "Играть", "it": "Gioca"}}}
// strictly: no other top-level fields, texts must be strings, locale codes must be ones the game
// ships. A locale may be left out of an entry. On failure out is unchanged and error says why.
bool ParseStringTable(std::string_view json, StringTable* out, std::string* error);

}  // namespace gloop
