#include "game/core/RemoteDocuments.h"

#include "engine/FieldsJson.h"

namespace gloop {

const Json& RemoteDocuments::Get(std::string_view key) const {
  static const Json empty = Json::object();
  auto it = _documents.find(key);
  return it == _documents.end() ? empty : it->second;
}

void RemoteDocuments::Set(const std::string& key, Json document) { _documents[key] = std::move(document); }

}  // namespace gloop
