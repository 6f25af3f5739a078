#include "services/remote/RemoteConfigHost.h"

#include "engine/Engine.h"
#include "services/OutsideServices.h"
#include "services/remote/RemoteConfigService.h"

namespace gloop {

RemoteConfigHost::RemoteConfigHost(Engine& engine) : _engine(engine) {
  // Made first so it is destroyed last: the service borrows its HTTP client.
  engine.Service<OutsideServices>();
  // Once a frame, after the frame's own work: a finished fetch reports before the next fixed step.
  _tick = engine.FrameDone.Subscribe([this] {
    if (_service) _service->Poll();
  });
}

RemoteConfigHost::~RemoteConfigHost() = default;

IRemoteConfigService& RemoteConfigHost::Service() {
  if (!_service) {
    OutsideServices& outside = _engine.Service<OutsideServices>();
    const std::string& folder = _engine.PersistentDataPath();
    _service = std::make_unique<RemoteConfigService>(RemoteConfigServiceDef{
        .settings = outside.Settings().remoteConfig,
        .http = outside.Http(),
        .cacheFile = folder.empty() ? std::string() : folder + "/" + kRemoteConfigCacheFile,
    });
  }
  return *_service;
}

}  // namespace gloop
