// The one way JSON from outside the program (data files, save files, network answers, texts held in
// values) is read: no exceptions, and no document nested deeper than the game's own ever are.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gloop {

// Our deepest documents (a scene's objects with their components and fields) stay well inside this;
// anything deeper is damaged or hostile, and copying, dumping or walking it would recurse that deep.
inline constexpr int kMaxJsonDepth = 64;

// A discarded value when the text is not JSON or nests deeper than kMaxJsonDepth; `error` then says
// why, with the line and column of a syntax error ("at line 3, column 7: syntax error ...").
nlohmann::json ParseJson(std::string_view text, std::string* error = nullptr);
nlohmann::ordered_json ParseOrderedJson(std::string_view text, std::string* error = nullptr);

}  // namespace gloop
