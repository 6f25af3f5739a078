// Fills "{0}"-style placeholders in translated text with a string's arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gloop {

// "{n}" becomes arguments[n]; "{{" and "}}" stand for single braces. A placeholder with no
// argument, or one this game does not understand (such as "{0:N2}" or a lone brace), stays in the
// text as written so the player sees something readable; each such problem is appended to
// problems (when given) for the caller to report.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& arguments,
                       std::vector<std::string>* problems = nullptr);

}  // namespace gloop
