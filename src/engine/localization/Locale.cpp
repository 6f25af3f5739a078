/*
 * Matches language codes against kLocales and reads the user's language from the environment.
 */
#include "engine/localization/Locale.h"

#include <cstdlib>

namespace gloop {

int LocaleIndexForCode(std::string_view code) {
  for (int i = 0; i < kLocaleCount; ++i)
    if (kLocales[static_cast<size_t>(i)].code == code) return i;
  return -1;
}

int LocaleIndexForSystemLanguage(std::string_view systemLanguage) {
  // The language is what comes before the region, encoding or variant: "pt_BR.UTF-8@euro" → "pt".
  size_t end = systemLanguage.find_first_of("-_.@");
  // With no separator end is npos and the whole string is taken, so "C" becomes "c", matches
  // nothing and gives English.
  std::string language(systemLanguage.substr(0, end));
  for (char& c : language)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  int index = LocaleIndexForCode(language);
  return index >= 0 ? index : kEnglishLocaleIndex;
}

std::string SystemLanguage() {
  // A variable set to an empty string counts as unset, and the next is tried.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return {};
}

}  // namespace gloop
