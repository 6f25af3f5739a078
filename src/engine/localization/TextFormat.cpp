/*
 * Copies the pattern in one pass from left to right and replaces placeholders on the way.
 * Arguments are appended without being scanned, so an argument containing "{0}" shows up
 * literally.
 */
#include "engine/localization/TextFormat.h"

#include <utility>

namespace gloop {

std::string FormatText(std::string_view pattern, const std::vector<std::string>& arguments,
                       std::vector<std::string>* problems) {
  auto problem = [&](std::string text) {
    if (problems) problems->push_back(std::move(text));
  };
  std::string out;
  out.reserve(pattern.size());
  size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    if (c == '}') {
      // Pairs are taken from the left: "}}}" gives one brace for the pair, then reports the third
      // as unmatched and keeps it.
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += '}';
        i += 2;
      } else {
        problem("unmatched '}' at offset " + std::to_string(i));
        out += '}';
        ++i;
      }
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // A brace that opens again before it closes is a lone one; the next one may be a real placeholder.
    size_t close = pattern.find_first_of("{}", i + 1);
    if (close == std::string_view::npos || pattern[close] == '{') {
      problem("unmatched '{' at offset " + std::to_string(i));
      out += '{';
      // Moves on by one character only, so "{a{0}" keeps "{a" and still fills in argument 0.
      ++i;
      continue;
    }
    std::string_view inside = pattern.substr(i + 1, close - i - 1);
    // At most six digits keeps the number well within range, so stoul cannot throw; "{}" and
    // "{-1}" are refused as well.
    bool digits = !inside.empty() && inside.size() <= 6;
    for (char d : inside) digits = digits && d >= '0' && d <= '9';
    if (!digits) {
      problem("unsupported placeholder '{" + std::string(inside) + "}'");
      out.append(pattern.substr(i, close - i + 1));
      i = close + 1;
      continue;
    }
    // Leading zeros are accepted: "{01}" means argument 1.
    size_t index = std::stoul(std::string(inside));
    if (index < arguments.size()) {
      out += arguments[index];
    } else {
      problem("no argument for '{" + std::string(inside) + "}' (" + std::to_string(arguments.size()) +
              " given)");
      out.append(pattern.substr(i, close - i + 1));
    }
    i = close + 1;
  }
  return out;
}

}  // namespace gloop
