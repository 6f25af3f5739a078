// The last configuration the network gave, kept in the persistent data folder for runs without one.
#pragma once

#include <optional>
#include <string>

#include "engine/Fields.h"
#include "engine/JsonFwd.h"

namespace gloop {

class RemoteConfigCache {
 public:
  // An empty path keeps nothing (tests and runs without a data folder).
  explicit RemoteConfigCache(std::string path) : _path(std::move(path)) {}

  // The configuration kept for `environmentId`; none when the file is missing, damaged (a warning
  // naming it; the file is left for the next good answer to replace) or was fetched for the other
  // environment, whose numbers must not leak into this one.
  std::optional<Json> Read(const std::string& environmentId) const;
  // Replaces the file in one piece, so a crash leaves the old configuration or the new one.
  bool Write(const std::string& environmentId, const Json& configs) const;

  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

}  // namespace gloop
