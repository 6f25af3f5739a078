/*
 * Checks a table file while reading it and builds the result in a local table, so a single bad
 * entry rejects the whole file.
 */
#include "engine/localization/StringTable.h"

#include "engine/JsonParse.h"

namespace gloop {

bool ParseStringTable(std::string_view json, StringTable* out, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::string why;
  nlohmann::json root = ParseJson(json, &why);
  if (root.is_discarded()) return fail("not valid JSON: " + why);
  if (!root.is_object()) return fail("the top level must be an object");
  // Runs before the required fields are checked, so a misspelled "entires" is named as unknown
  // instead of "entries" being reported missing.
  for (auto& [field, value] : root.items())
    if (field != "table" && field != "entries") return fail("unknown field '" + field + "'");

  auto tableIt = root.find("table");
  if (tableIt == root.end() || !tableIt->is_string() || tableIt->get_ref<const std::string&>().empty())
    return fail("'table' must be a non-empty string");
  auto entriesIt = root.find("entries");
  if (entriesIt == root.end() || !entriesIt->is_object()) return fail("'entries' must be an object");

  StringTable table;
  table.name = tableIt->get<std::string>();
  for (auto& [entry, texts] : entriesIt->items()) {
    if (!texts.is_object()) return fail("entry '" + entry + "' must be an object of texts by locale");
    // Creates the slot with all texts empty, so an entry written as {} exists but counts as
    // untranslated in every locale.
    StringTable::Texts& slot = table.entries[entry];
    for (auto& [code, text] : texts.items()) {
      int locale = LocaleIndexForCode(code);
      if (locale < 0) return fail("entry '" + entry + "' has unknown locale '" + code + "'");
      if (!text.is_string()) return fail("entry '" + entry + "' text for '" + code + "' must be a string");
      // An empty string in the file ends up the same as leaving the locale out.
      slot[static_cast<size_t>(locale)] = text.get<std::string>();
    }
  }
  // A null out still gets the full check and just drops the result.
  if (out) *out = std::move(table);
  return true;
}

}  // namespace gloop
