// The languages the game ships, in the order the settings screen and saved selection index use.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace gloop {

struct Locale {
  std::string_view code;         // two-letter language code used in the string table files
  std::string_view displayName;  // the language's own name, shown in the language picker
};

// The saved locale index points into this list, so new languages go at the end.
inline constexpr std::array<Locale, 3> kLocales{{
    {"en", "English"},
    {"ru", "Русский"},
    {"it", "Italiano"},
}};
inline constexpr int kLocaleCount = static_cast<int>(kLocales.size());
inline constexpr int kEnglishLocaleIndex = 0;

// Index of the locale with exactly this code, or -1.
int LocaleIndexForCode(std::string_view code);

// Index for a system language such as "ru-RU", "it_IT.UTF-8" or "EN"; anything unknown gives English.
int LocaleIndexForSystemLanguage(std::string_view systemLanguage);

// The user's language from LC_ALL, LC_MESSAGES or LANG, in that order; empty when none is set.
std::string SystemLanguage();

}  // namespace gloop
