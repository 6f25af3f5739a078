// The remote configuration over HTTP(S): one GET of the configured address, polled from the loop,
// with the last good answer cached on disk and a time-out so the boot never waits forever.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/FieldsJson.h"
#include "services/DeploymentSettings.h"
#include "services/remote/IRemoteConfigService.h"
#include "services/remote/RemoteConfigCache.h"

namespace gloop {

class HttpClient;
class HttpTransfer;

struct RemoteConfigServiceDef {
  RemoteConfigSettings settings;
  // Null: there is no network, the fetch ends at once with the cache or the defaults.
  HttpClient* http = nullptr;
  // Full path of the cache file; empty keeps no cache.
  std::string cacheFile;
  // A configuration document larger than this is refused: ours are a few kilobytes.
  size_t maxAnswerBytes = size_t{1} << 20;
  // Seconds on a steady clock, for the time-out. Real time by default, since the wait is for a real
  // server; tests pass their own clock so a slow answer needs no waiting.
  std::function<double()> monotonicSeconds = {};
};

class RemoteConfigService final : public IRemoteConfigService {
 public:
  explicit RemoteConfigService(RemoteConfigServiceDef def);
  ~RemoteConfigService() override;

  void SetEnvironmentID(const std::string& environmentId) override { _environment = environmentId; }
  const std::string& EnvironmentID() const { return _environment; }
  void FetchConfigs(const Json& userAttributes, const Json& appAttributes) override;
  std::string GetJson(const std::string& key, const std::string& defaultValue) const override;
  ConfigOrigin Origin() const override { return _origin; }
  bool IsFetching() const override { return bool(_transfer); }
  void Poll() override;

  // The address a fetch asks, with the environment identifier put in.
  std::string RequestUrl() const;

 private:
  // Takes the answer when it is one JSON object; false (with a warning why) otherwise.
  bool Accept(const std::string& body, std::string& why);
  // No usable answer: the cache of this environment if there is one, else nothing at all.
  void FallBack(const std::string& why);
  void Complete(ConfigOrigin origin);

  RemoteConfigServiceDef _def;
  RemoteConfigCache _cache;
  std::string _environment;
  Json _configs = Json::object();
  ConfigOrigin _origin = ConfigOrigin::Default;
  std::unique_ptr<HttpTransfer> _transfer;
  double _deadline = 0.0;
};

}  // namespace gloop
