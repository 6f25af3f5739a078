/*
 * Checks remote JSON on its way from text to records. ParseRemoteText refuses text that does not
 * parse; CheckRemoteDocument and DropUnsafeValues remove bad values, both judging them by Unsafe,
 * whose answer becomes the reason in the warning. The two detail functions serve the
 * ReadRemoteRecords template, which finds the list once and then takes each item's key before
 * cleaning and loading the item. Nothing is remembered between calls: the list of seen keys
 * belongs to the caller.
 */
#include "game/core/RemoteRecords.h"

#include <algorithm>
#include <cmath>

#include "engine/JsonParse.h"
#include "game/core/CurrencyType.h"

namespace gloop {
namespace {

// The fields of our remote records that hold a CurrencyType number.
bool IsResourceField(const std::string& name) {
  return name == "upgradeType" || name == "MainCurrency" || name == "Type" || name == "currencyType";
}

// Why `value` under the field `name` may not be taken; empty when it may.
std::string Unsafe(const std::string& name, const Json& value) {
  if (value.is_number()) {
    double d = value.get<double>();
    if (!std::isfinite(d)) return "number not finite";
    if (d < 0.0) return "negative number";
    // The number must also be written as an integer: 10 passes, while 11 and 2.0 are refused.
    if (IsResourceField(name) && (!value.is_number_integer() || d >= double(kCurrencyCount)))
      return "not one of the " + std::to_string(kCurrencyCount) + " resources";
    return {};
  }
  if (value.is_array()) {
    if (value.size() > kMaxRemoteListLength) return "list longer than " + std::to_string(kMaxRemoteListLength);
    for (size_t i = 0; i < value.size(); ++i) {
      // Items are judged under the list's own field name, so a "Type" list of 1 and 11 fails with
      // "item 1: ...".
      std::string why = Unsafe(name, value[i]);
      if (!why.empty()) return "item " + std::to_string(i) + ": " + why;
    }
    return {};
  }
  // Only objects inside a list get here, since DropUnsafeValues descends into directly nested ones
  // itself; one bad field here therefore condemns the whole list.
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      std::string why = Unsafe(it.key(), it.value());
      if (!why.empty()) return it.key() + ": " + why;
    }
  }
  return {};
}

}  // namespace

std::optional<Json> ParseRemoteText(const std::string& text, const std::string& key) {
  std::string error;
  Json doc = ParseJson(text, &error);
  if (doc.is_discarded()) {
    Log::Warning("Remote configuration '" + key + "' is not valid JSON (" + error + "); the authored data is kept");
    return std::nullopt;
  }
  return doc;
}

// For {"a": {"b": -1, "c": 2}, "d": [1, -2]} this drops a.b and the whole of d, leaves {"a": {"c":
// 2}} and returns 2.
int DropUnsafeValues(Json& record, const std::string& path) {
  if (!record.is_object()) return 0;
  int dropped = 0;
  for (auto it = record.begin(); it != record.end();) {
    if (it->is_object()) {
      dropped += DropUnsafeValues(*it, path + "." + it.key());
      ++it;
      continue;
    }
    std::string why = Unsafe(it.key(), *it);
    if (why.empty()) {
      ++it;
      continue;
    }
    Log::Warning(path + "." + it.key() + ": " + why + " refused; the authored value stays");
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns; the
    // warning has to read the key before this.
    it = record.erase(it);
    ++dropped;
  }
  return dropped;
}

Json CheckRemoteDocument(Json document, const std::string& key) {
  if (document.is_object()) {
    DropUnsafeValues(document, key);
    return document;
  }
  // A bare text, number, boolean or null passes through unchanged; RemoteRecordList later refuses
  // anything that is not an object.
  if (!document.is_array()) return document;
  if (document.size() > kMaxRemoteListLength) {
    Log::Warning("Remote configuration '" + key + "': list longer than " + std::to_string(kMaxRemoteListLength) + " refused");
    return Json::array();
  }
  Json kept = Json::array();
  for (size_t i = 0; i < document.size(); ++i) {
    Json& item = document[i];
    // The index is the item's place in the incoming list, so warnings still point at the right
    // item after earlier ones were dropped.
    std::string path = key + "[" + std::to_string(i) + "]";
    if (item.is_object()) {
      DropUnsafeValues(item, path);
    } else if (std::string why = Unsafe("", item); !why.empty()) {
      Log::Warning(path + ": " + why + " refused");
      continue;
    }
    kept.push_back(std::move(item));
  }
  return kept;
}

namespace detail {

// The result points into `document`, which must outlive it. A missing list gives null without a
// warning, while one of the wrong type or length is reported.
const Json* RemoteRecordList(const Json& document, const RemoteRecordsDef& def) {
  const std::string& key = def.key;
  const std::string& listField = def.listField;
  if (!document.is_object()) {
    Log::Warning("Remote configuration '" + key + "' is not a JSON object; the authored data is kept");
    return nullptr;
  }
  auto it = document.find(listField);
  if (it == document.end()) return nullptr;
  if (!it->is_array()) {
    Log::Warning(key + "." + listField + ": expected a list; the authored data is kept");
    return nullptr;
  }
  if (it->size() > def.maxRecords) {
    Log::Warning(key + "." + listField + ": list longer than " + std::to_string(def.maxRecords) +
                 " refused; the authored data is kept");
    return nullptr;
  }
  return &*it;
}

bool RemoteRecordKey(const Json& item, const RemoteRecordsDef& def, size_t index, std::vector<std::string>& seen,
                     std::string& recordKey) {
  // An item that is not an object takes the end iterator, so one test covers it and a missing key
  // field, and runs before anything is dereferenced.
  auto it = item.is_object() ? item.find(def.keyField) : item.end();
  if (it == item.end() || !it->is_string()) {
    Log::Warning(def.key + "[" + std::to_string(index) + "]: a record without a text '" + def.keyField + "' is skipped");
    return false;
  }
  recordKey = it->get<std::string>();
  // One record per asset is the design; a second one for the same asset must not undo the first.
  if (std::find(seen.begin(), seen.end(), recordKey) != seen.end()) {
    Log::Warning(def.key + " '" + recordKey + "': listed before; the first record is kept");
    return false;
  }
  seen.push_back(recordKey);
  return true;
}

}  // namespace detail
}  // namespace gloop
