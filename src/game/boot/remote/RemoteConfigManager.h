// Talks to the remote configuration service at boot and keeps what it answered: the parsed upgrade
// and base-value records, the documents of later readers by key, and the appliers other subsystems
// plug in (the enemy kinds).
#pragma once

#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/JsonFwd.h"
#include "game/core/RemoteDocuments.h"
#include "game/progression/PropertyValuesData.h"
#include "services/remote/ConfigOrigin.h"

namespace gloop {

class Engine;
class IRemoteConfigService;

// What a subsystem gives to have one key's document laid over its data at boot.
struct RemoteConfigApplier {
  // On an answer from the network, with the key's text as the service gave it ("{}" when the key is
  // missing). The subsystem keeps its own records and reads the text as outside input (see
  // RemoteRecords.h); a damaged text must leave its records as they were.
  Callback<void(const std::string& text)> read;
  // In the boot step, after the upgrade lines and before the base values, on every origin (with the
  // records empty unless a network answer filled them).
  Callback<void()> apply;
};

// engine.Service<RemoteConfigManager>(): one per run, so every run starts with empty records.
class RemoteConfigManager {
 public:
  explicit RemoteConfigManager(Engine& engine);

  // Parsed "Upgrades" and "UpgradeBaseValues"; empty until the network answers.
  PropertyValuesData fallbackDefaultConfig;
  PlayerPropertyBaseValues fallbackDefaultPlayerBaseValues;
  // Raised when the service has answered, whatever the origin.
  Event<> RemoteConfigDataEvent;

  // Subscribes to the service's answer and fetches. A fetch that cannot even start is logged and
  // counts as a Default answer, so the boot step still reports.
  void Init();
  // A Remote answer overwrites the records from the service's texts; every origin raises
  // RemoteConfigDataEvent. Cached and Default answers leave the authored numbers alone.
  void ApplyRemoteSettings(ConfigOrigin origin);

  // Registered appliers run in registration order. Registering a key again replaces its applier.
  void RegisterApplier(const std::string& key, RemoteConfigApplier applier);
  void ApplyRegistered();

  // The checked document under `key` from the last network answer (for "TimedRewards" and later
  // readers, kept in the run's RemoteDocuments). A key the answer did not carry (or every key, without
  // a network answer) holds the game's own default, "<dataRoot>/remote/<key>.json", the text a server
  // would answer with to play the shipped game; an empty object when there is no such file or a
  // registered applier owns the key.
  const Json& RemoteDocument(const std::string& key) const;
  // Origin of the last answer; Default before any.
  ConfigOrigin LastOrigin() const { return _origin; }
  bool HasAnswered() const { return _answered; }

  IRemoteConfigService& Service();

 private:
  void ReadUpgrades(const Json& document);
  void ReadBaseValues(const Json& document);
  RemoteConfigApplier* FindApplier(const std::string& key);
  // Every known key without a document of the answer and without an applier gets its shipped default.
  void SetShippedDefaults(const std::vector<std::string>& given);

  Engine& _engine;
  std::vector<std::pair<std::string, RemoteConfigApplier>> _appliers;
  ConfigOrigin _origin = ConfigOrigin::Default;
  bool _answered = false;
  Connection _fetched;
};

}  // namespace gloop
