// The online services core of a desktop or headless run: a local account kept in the settings store.
#pragma once

#include <string>

#include "services/OnlineServices.h"

namespace gloop {

class Engine;
class HttpClient;
struct OnlineServicesSettings;

class LocalOnlineServices final : public OnlineServices {
 public:
  // The store key that holds the anonymous player id.
  static constexpr const char* kPlayerIdKey = "ServicesPlayerId";

  // `http` may be null: then no address is reachable. Both must outlive this object.
  LocalOnlineServices(Engine& engine, const OnlineServicesSettings& settings, HttpClient* http);

  // Ends after the configured start time; Initialized when the build names a services project,
  // Uninitialized (and the operation failed) when it does not.
  AsyncDone InitializeAsync() override;
  ServicesInitializationState State() const override { return _state; }
  // An HTTP probe of the configured address; any HTTP answer counts, a time-out or no address does not.
  Async<bool> CheckForInternetConnection() override;
  bool HasReachabilityProbe() const override;
  // A local account asks for no consents.
  Async<std::vector<std::string>> CheckForRequiredConsents() override;
  bool IsSignedIn() const override { return !_playerId.empty(); }
  // Fails while the core is not Initialized. The id is a random version-4 UUID text.
  AsyncDone SignInAnonymouslyAsync() override;
  std::string PlayerId() const override { return _playerId; }

 private:
  Engine& _engine;
  const OnlineServicesSettings& _settings;
  HttpClient* _http;
  ServicesInitializationState _state = ServicesInitializationState::Uninitialized;
  std::string _playerId;
};

}  // namespace gloop
