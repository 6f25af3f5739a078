/*
 * Holds parsed documents in a map by key, and answers a missing key with an empty object so
 * readers need no null check.
 */
#include "game/core/RemoteDocuments.h"

#include <functional>
#include <map>

#include "engine/FieldsJson.h"

namespace gloop {

struct RemoteDocuments::Documents {
  std::map<std::string, Json, std::less<>> byKey;
};

RemoteDocuments::RemoteDocuments() : _documents(MakeOwned<Documents>()) {}
RemoteDocuments::~RemoteDocuments() = default;

const Json& RemoteDocuments::Get(std::string_view key) const {
  // Static, so the reference returned for a missing key outlives the call.
  static const Json empty = Json::object();
  auto it = _documents->byKey.find(key);
  return it == _documents->byKey.end() ? empty : it->second;
}

// A second document under the same key replaces the first in place, so references from Get then
// show the new one.
void RemoteDocuments::Set(const std::string& key, Json document) { _documents->byKey[key] = std::move(document); }

}  // namespace gloop
