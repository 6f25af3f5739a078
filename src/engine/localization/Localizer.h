// Holds the string tables and the selected locale, and turns a LocalizedString into player text.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Owned.h"
#include "engine/localization/Locale.h"
#include "engine/localization/LocalizedString.h"

namespace gloop {

struct StringTable;

class Localizer {
 public:
  Localizer();
  ~Localizer();
  Localizer(const Localizer&) = delete;
  Localizer& operator=(const Localizer&) = delete;

  // Table files are small; anything bigger is not one of ours.
  static constexpr size_t kMaxTableFileBytes = size_t{8} << 20;

  // Loads every *.json file in folder, in file-name order. A bad file is skipped with a warning
  // naming it; a second table with a name already loaded is skipped the same way. The localizer
  // counts as initialized afterwards even if nothing loaded, so the game never waits forever:
  // missing texts then show as "table/entry". Returns the number of tables loaded.
  int LoadFolder(const std::string& folder);
  // Adds a table built in code; false (with a warning) when its name is already taken.
  bool AddTable(StringTable table);

  // True once LoadFolder has run; the boot sequence waits for it before showing text.
  bool IsInitialized() const { return _initialized; }

  std::span<const Locale> Locales() const { return kLocales; }
  int SelectedLocaleIndex() const { return _selected; }
  // Raises LocaleChanged when the index is valid and differs from the current one. An index out
  // of range is refused with a warning and changes nothing.
  bool SetSelectedLocale(int index);

  // The text for the selected locale, formatted with the string's arguments. A missing
  // translation falls back to English, then to "table/entry"; each distinct problem is warned once.
  std::string Get(const LocalizedString& text) const;
  // The unformatted text of entry in locale, or nullptr when it is missing or not translated.
  const std::string* Find(std::string_view table, std::string_view entry, int locale) const;

  Event<> LocaleChanged;

 private:
  void WarnOnce(std::string message) const;

  // The tables by name and the problems already warned about, kept in Localizer.cpp.
  struct Tables;
  Owned<Tables> _tables;
  int _selected = kEnglishLocaleIndex;
  bool _initialized = false;
};

}  // namespace gloop
