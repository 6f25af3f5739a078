// What the boot asks of the remote configuration service: fetch once, then read JSON texts by key.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/JsonFwd.h"
#include "services/remote/ConfigOrigin.h"

namespace gloop {

class IRemoteConfigService {
 public:
  virtual ~IRemoteConfigService() = default;

  // Chooses which of the deployment's configurations (production or development) is fetched.
  virtual void SetEnvironmentID(const std::string& environmentId) = 0;
  // Starts a fetch. FetchCompleted follows exactly once per fetch, on the main thread: at once when no
  // server is configured, otherwise from a later Poll (answer, error or time-out). A call while a fetch
  // is running joins it. The attributes are the player's and the application's; none are needed yet.
  virtual void FetchConfigs(const Json& userAttributes, const Json& appAttributes) = 0;
  // The JSON text under `key` in the current configuration, or `defaultValue` when it has none.
  virtual std::string GetJson(const std::string& key, const std::string& defaultValue) const = 0;
  // Origin of the current configuration; Default until a fetch has ended.
  virtual ConfigOrigin Origin() const = 0;
  virtual bool IsFetching() const = 0;
  // Moves a running fetch on without blocking; the loop calls it once a frame.
  virtual void Poll() = 0;

  Event<ConfigOrigin> FetchCompleted;
};

}  // namespace gloop
