/*
 * Fills a map of tables by name from files or code and answers text lookups from it. Get tries the
 * selected locale, then English, then falls back to the name itself, and passes what it found
 * through FormatText. Problems on that path go through WarnOnce, so a label refreshing every frame
 * does not repeat them. The first table to claim a name keeps it, whichever way it was added.
 */
#include "engine/localization/Localizer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/localization/StringTable.h"
#include "engine/localization/TextFormat.h"

namespace gloop {

struct Localizer::Tables {
  // The transparent hash and equality let Find look up a string_view without building a string.
  std::unordered_map<std::string, StringTable, StringTable::TextHash, std::equal_to<>> byName;
  // Texts are looked up every time a label refreshes; one line per problem keeps the log readable.
  std::unordered_set<std::string> warned;
};

Localizer::Localizer() : _tables(MakeOwned<Tables>()) {}
// Defined here because Owned needs the complete Tables type to destroy it.
Localizer::~Localizer() = default;

int Localizer::LoadFolder(const std::string& folder) {
  _initialized = true;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // The error_code forms keep a file system failure from throwing; an entry whose type cannot be
  // read is passed over.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (std::error_code kind; it->path().extension() == ".json" && it->is_regular_file(kind)) files.push_back(it->path());
  // A listing that breaks off midway loads nothing, not even the files already found.
  if (ec) {
    Log::Warning("Could not list string tables in '" + folder + "': " + ec.message());
    return 0;
  }
  // Directory order is unspecified; sorting makes the same file win a duplicate name on every
  // machine.
  std::sort(files.begin(), files.end());

  int loaded = 0;
  for (const auto& file : files) {
    std::string text, error;
    StringTable table;
    if (!ReadFile(file.string(), &text, &error, kMaxTableFileBytes)) {
      Log::Warning("Skipped string table: " + error);
      continue;
    }
    if (!ParseStringTable(text, &table, &error)) {
      Log::Warning("Skipped string table '" + file.string() + "': " + error);
      continue;
    }
    if (_tables->byName.contains(table.name)) {
      Log::Warning("Skipped string table '" + file.string() + "': a table named '" + table.name +
                   "' is already loaded");
      continue;
    }
    // The key needs its own copy, because the table moved in beside it keeps its name too.
    std::string name = table.name;
    _tables->byName.emplace(std::move(name), std::move(table));
    ++loaded;
  }
  return loaded;
}

bool Localizer::AddTable(StringTable table) {
  if (_tables->byName.contains(table.name)) {
    Log::Warning("String table '" + table.name + "' is already loaded; the new one is ignored");
    return false;
  }
  std::string name = table.name;
  _tables->byName.emplace(std::move(name), std::move(table));
  return true;
}

bool Localizer::SetSelectedLocale(int index) {
  if (index < 0 || index >= kLocaleCount) {
    Log::Warning("Refused locale index " + std::to_string(index) + ": the game has " +
                 std::to_string(kLocaleCount) + " locales");
    return false;
  }
  // Choosing the current locale again succeeds but raises no event, so listeners do not refresh
  // for nothing.
  if (index == _selected) return true;
  _selected = index;
  // Raised after _selected is set, so a listener that calls Get already receives the new language.
  LocaleChanged.Raise();
  return true;
}

const std::string* Localizer::Find(std::string_view table, std::string_view entry, int locale) const {
  if (locale < 0 || locale >= kLocaleCount) return nullptr;
  auto t = _tables->byName.find(table);
  if (t == _tables->byName.end()) return nullptr;
  auto e = t->second.entries.find(entry);
  if (e == t->second.entries.end()) return nullptr;
  // The array always has a slot for a valid locale, so an untranslated text shows up as an empty
  // string. The pointer leads into the map, whose elements stay put when more tables are added.
  const std::string& text = e->second[static_cast<size_t>(locale)];
  return text.empty() ? nullptr : &text;
}

std::string Localizer::Get(const LocalizedString& s) const {
  std::string name = s.table + "/" + s.entry;
  const std::string* text = Find(s.table, s.entry, _selected);
  if (!text) {
    std::string_view code = kLocales[static_cast<size_t>(_selected)].code;
    text = Find(s.table, s.entry, kEnglishLocaleIndex);
    // When English is selected this second lookup repeats the first and fails too, so the text is
    // reported as missing, not as untranslated.
    if (text && _selected != kEnglishLocaleIndex)
      WarnOnce("Text '" + name + "' has no '" + std::string(code) + "' translation; showing English");
    else if (!text)
      WarnOnce("Text '" + name + "' is missing" +
               (_tables->byName.contains(s.table) ? "" : " (no table '" + s.table + "' is loaded)"));
  }
  if (!text) return name;

  std::vector<std::string> problems;
  std::string formatted = FormatText(*text, s.arguments, &problems);
  for (auto& problem : problems) WarnOnce("Text '" + name + "': " + problem);
  return formatted;
}

void Localizer::WarnOnce(std::string message) const {
  // Past the cap the set stops growing; a flood of distinct problems is logged without memory.
  constexpr size_t kMaxRemembered = 4096;
  if (_tables->warned.contains(message)) return;
  // A message that was not remembered is logged again each time it comes up.
  if (_tables->warned.size() < kMaxRemembered) _tables->warned.insert(message);
  Log::Warning(message);
}

}  // namespace gloop
