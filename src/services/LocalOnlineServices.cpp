/*
 * Provides a local account from the engine's clock and key-value store; the network is used only
 * for an optional reachability probe. InitializeAsync has to succeed before
 * SignInAnonymouslyAsync, which checks the state it leaves behind. Work that takes time is
 * returned as a step function that answers false until it is done, so the calls do not wait.
 */
#include "services/LocalOnlineServices.h"

#include <cstdio>
#include <memory>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "services/DeploymentSettings.h"
#include "services/HttpClient.h"

namespace gloop {
namespace {

// The masks overwrite only the marked bits: a second word of hex 12345678 becomes 12344678 and
// prints as 1234-4678.
std::string NewUuid(Random& random) {
  uint32_t w[4] = {random.NextU32(), random.NextU32(), random.NextU32(), random.NextU32()};
  w[1] = (w[1] & 0xFFFF0FFFu) | 0x00004000u;  // version 4
  w[2] = (w[2] & 0x3FFFFFFFu) | 0x80000000u;  // RFC variant
  // 32 hex digits, four hyphens and the closing zero.
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%04x%08x", w[0], w[1] >> 16, w[1] & 0xFFFFu, w[2] >> 16,
                w[2] & 0xFFFFu, w[3]);
  return text;
}

}  // namespace

LocalOnlineServices::LocalOnlineServices(Engine& engine, const OnlineServicesSettings& settings, HttpClient* http)
    : _engine(engine), _settings(settings), _http(http) {}

AsyncDone LocalOnlineServices::InitializeAsync() {
  if (_state == ServicesInitializationState::Initialized) return AsyncDone::Resolved({});
  _state = ServicesInitializationState::Initializing;
  double readyAt = _engine.Time().UnscaledTime() + _settings.startSeconds;
  return AsyncDone([this, readyAt](AsyncDone::Progress& p) {
    if (_engine.Time().UnscaledTime() < readyAt) return false;
    // Tested only after the wait, so a build without a project also stays in Initializing for the
    // start time. Falling back to Uninitialized leaves room for another try.
    if (!IsUuidText(_settings.projectId)) {
      _state = ServicesInitializationState::Uninitialized;
      p.error = "no services project is configured for this build";
      return true;
    }
    _state = ServicesInitializationState::Initialized;
    p.value = Done{};
    return true;
  });
}

Async<bool> LocalOnlineServices::CheckForInternetConnection() {
  if (!_http || _settings.reachabilityUrl.empty()) return Async<bool>::Resolved(false);
  std::shared_ptr<HttpTransfer> transfer =
      _http->Get({.url = _settings.reachabilityUrl, .timeoutSeconds = _settings.reachabilityTimeoutSeconds, .maxResponseBytes = 64 << 10});
  // The step shares ownership of the transfer, because destroying it would cancel the probe.
  return Async<bool>([transfer](Async<bool>::Progress& p) {
    if (!transfer->Poll()) return false;
    p.value = transfer->Response().statusCode > 0;
    return true;
  });
}

// Looks at the address alone: with an address but no HTTP client this is true while the check
// gives false.
bool LocalOnlineServices::HasReachabilityProbe() const { return !_settings.reachabilityUrl.empty(); }

Async<std::vector<std::string>> LocalOnlineServices::CheckForRequiredConsents() {
  return Async<std::vector<std::string>>::Resolved({});
}

AsyncDone LocalOnlineServices::SignInAnonymouslyAsync() {
  if (_state != ServicesInitializationState::Initialized)
    return AsyncDone::Rejected("the services core is not initialized; cannot sign in");
  KeyValueStore& store = _engine.Store();
  std::string id = store.GetString(kPlayerIdKey);
  // An empty value gets a new id silently; other text that is no UUID is replaced with a warning.
  if (!IsUuidText(id)) {
    if (!id.empty()) Log::Warning("Key \"" + std::string(kPlayerIdKey) + "\" does not hold a player id; a new one is made");
    Random random(uint64_t(_engine.Time().UtcNow().Ticks()), 77);
    id = NewUuid(random);
    if (!store.SetString(kPlayerIdKey, id)) return AsyncDone::Rejected("the player id cannot be stored");
  }
  // Set only after the id is stored, so a failed store does not sign the player in under an id the
  // next start would not find.
  _playerId = id;
  return AsyncDone::Resolved({});
}

}  // namespace gloop
