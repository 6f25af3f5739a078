/*
 * Keeps one configuration on disk inside a JSON object that also records the environment it
 * belongs to. Write builds that wrapper, and Read hands back only the inner configs object after
 * checking size, syntax, shape and environment in that order. Both report failure through their
 * return value, so the caller can go on without a cache.
 */
#include "services/remote/RemoteConfigCache.h"

#include "engine/Files.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

namespace gloop {
namespace {

// Twice what the service accepts from the network, so any answer it took fits with its wrapper.
constexpr size_t kMaxCacheBytes = size_t{8} << 20;

}  // namespace

std::optional<Json> RemoteConfigCache::Read(const std::string& environmentId) const {
  if (_path.empty() || !FileExists(_path)) return std::nullopt;
  std::string text, error;
  if (!ReadFile(_path, &text, &error, kMaxCacheBytes)) {
    Log::Warning("Remote configuration cache '" + _path + "' cannot be read: " + error);
    return std::nullopt;
  }
  Json doc = ParseJson(text, &error);
  if (doc.is_discarded()) {
    Log::Warning("Remote configuration cache '" + _path + "' is damaged (" + error + ") and is not used");
    return std::nullopt;
  }
  // For a document that is not an object both iterators become doc.end(), so one test below covers
  // a wrong root, a missing key and a wrong value type.
  auto env = doc.is_object() ? doc.find("environment") : doc.end();
  auto configs = doc.is_object() ? doc.find("configs") : doc.end();
  if (env == doc.end() || !env->is_string() || configs == doc.end() || !configs->is_object()) {
    Log::Warning("Remote configuration cache '" + _path + "' is damaged and is not used");
    return std::nullopt;
  }
  // Another environment's file is a normal state after a switch, so no warning is logged.
  if (env->get<std::string>() != environmentId) return std::nullopt;
  return *configs;
}

bool RemoteConfigCache::Write(const std::string& environmentId, const Json& configs) const {
  if (_path.empty()) return false;
  Json doc = {{"environment", environmentId}, {"configs", configs}};
  std::string error;
  if (!WriteFileAtomic(_path, doc.dump(), &error)) {
    Log::Warning("Remote configuration cache '" + _path + "' cannot be written: " + error);
    return false;
  }
  return true;
}

}  // namespace gloop
