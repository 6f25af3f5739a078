// Which remote configuration service this run talks to, and the per-frame poll that moves its fetch.
#pragma once

#include <memory>

#include "engine/Event.h"
#include "services/remote/IRemoteConfigService.h"

namespace gloop {

class Engine;

// The cache file's name in the persistent data folder.
inline constexpr const char* kRemoteConfigCacheFile = "RemoteConfigCache.json";

// engine.Service<RemoteConfigHost>(). The HTTP service is made on first use from the run's deployment
// settings and HTTP client (engine.Service<OutsideServices>()), so those are set before the boot runs.
class RemoteConfigHost {
 public:
  explicit RemoteConfigHost(Engine& engine);
  ~RemoteConfigHost();
  RemoteConfigHost(const RemoteConfigHost&) = delete;
  RemoteConfigHost& operator=(const RemoteConfigHost&) = delete;

  IRemoteConfigService& Service();
  // Puts another service in (tests, other platforms); null goes back to the HTTP one on next use.
  void SetService(std::unique_ptr<IRemoteConfigService> service) { _service = std::move(service); }

 private:
  Engine& _engine;
  std::unique_ptr<IRemoteConfigService> _service;
  Connection _tick;
};

}  // namespace gloop
