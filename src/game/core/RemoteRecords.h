// Reading the remote configuration's documents as outside input: every value is checked, a bad one
// is refused on its own with a warning naming the key, and what was authored stays in its place.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/FieldsJson.h"
#include "engine/Log.h"

namespace gloop {

// No document of ours lists more than a few hundred items; anything longer is damaged or hostile.
inline constexpr size_t kMaxRemoteListLength = 4096;

// The JSON under `key`; none (with a warning naming the key) when the text is no JSON at all.
std::optional<Json> ParseRemoteText(const std::string& text, const std::string& key);

// Removes from one record (an object) every value no remote document may carry: numbers that are
// negative or not finite, resource numbers outside the eleven resources, lists longer than
// kMaxRemoteListLength. Inside nested objects each value goes on its own; a list holding a bad value
// goes whole, since dropping one item would shift the meaning of those after it (levels, yields).
// Each removal is warned about as "<path>.<field>". Returns the number removed.
int DropUnsafeValues(Json& record, const std::string& path);

// A whole document checked the same way: an object as one record, a list item by item (items that are
// not objects and not safe values are dropped).
Json CheckRemoteDocument(Json document, const std::string& key);

// Where the records of one remote document are.
struct RemoteRecordsDef {
  std::string key{};        // the remote configuration key; every warning starts with it
  std::string listField{};  // the member holding the list of records
  std::string keyField{};   // the text member that names the asset a record is for
  size_t maxRecords = kMaxRemoteListLength;
};

// The list `listField` of a remote document, read record by record. Each record starts as
// seed(its key) -- the authored numbers of the asset it names -- and takes only the values that pass
// DropUnsafeValues and the record's own fields with their bounds; absent and refused fields keep the
// seed's. Records that are no object or carry no text `keyField` are skipped with a warning, and so is
// a record naming a key listed before (the first one is kept). False, with `out` untouched, when the
// document has no such list (absent fields keep their values) or the list itself is refused.
template <class Record>
bool ReadRemoteRecords(const Json& document, const RemoteRecordsDef& def,
                       const std::function<Record(const std::string&)>& seed, std::vector<Record>& out);

namespace detail {
// Shared checks of ReadRemoteRecords; false when the record is skipped.
const Json* RemoteRecordList(const Json& document, const RemoteRecordsDef& def);
bool RemoteRecordKey(const Json& item, const RemoteRecordsDef& def, size_t index, std::vector<std::string>& seen,
                     std::string& recordKey);
}  // namespace detail

template <class Record>
bool ReadRemoteRecords(const Json& document, const RemoteRecordsDef& def,
                       const std::function<Record(const std::string&)>& seed, std::vector<Record>& out) {
  const Json* list = detail::RemoteRecordList(document, def);
  if (!list) return false;
  const std::string& key = def.key;
  std::vector<Record> records;
  std::vector<std::string> seen;
  records.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    std::string recordKey;
    if (!detail::RemoteRecordKey((*list)[i], def, i, seen, recordKey)) continue;
    Json item = (*list)[i];
    std::string owner = key + " '" + recordKey + "'";
    DropUnsafeValues(item, owner);
    Record record = seed(recordKey);
    LoadStruct(record, item, owner);
    records.push_back(std::move(record));
  }
  out = std::move(records);
  return true;
}

}  // namespace gloop
