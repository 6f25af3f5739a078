// The remote configuration's documents as the last network answer gave them, by key, for the
// subsystems that read their own (engine.Service<RemoteDocuments>()): the boot's remote configuration
// step fills it, the readers never need to know that step.
#pragma once

#include <string>
#include <string_view>

#include "engine/JsonFwd.h"
#include "engine/Owned.h"

namespace gloop {

// The remote configuration keys the game reads.
inline constexpr const char* kRemoteUpgradesKey = "Upgrades";
inline constexpr const char* kRemoteEnemiesKey = "Enemies";
inline constexpr const char* kRemoteBaseValuesKey = "UpgradeBaseValues";
inline constexpr const char* kRemoteTimedRewardsKey = "TimedRewards";

class RemoteDocuments {
 public:
  RemoteDocuments();
  ~RemoteDocuments();
  RemoteDocuments(const RemoteDocuments&) = delete;
  RemoteDocuments& operator=(const RemoteDocuments&) = delete;

  // The checked document under `key`; an empty object when no network answer carried one.
  const Json& Get(std::string_view key) const;
  void Set(const std::string& key, Json document);

 private:
  struct Documents;  // by key, in RemoteDocuments.cpp
  Owned<Documents> _documents;
};

}  // namespace gloop
