/*
 * Owns the outside services and hands out references, making a local version when a getter finds
 * none in place. The setters fill the same owners, so a service set before its getter is first
 * called is used instead of a local one. When a frame is done it ticks the local ad network
 * through _localAds, which must change together with _ads.
 */
#include "services/OutsideServices.h"

#include "engine/Engine.h"
#include "services/AdNetwork.h"
#include "services/DeploymentSettings.h"
#include "services/EventLog.h"
#include "services/Haptics.h"
#include "services/HttpClient.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalNotificationService.h"
#include "services/LocalOnlineServices.h"

namespace gloop {

OutsideServices::OutsideServices(Engine& engine) : _engine(engine), _settings(MakeOwned<DeploymentSettings>()), _haptics(MakeOwned<Haptics>()) {
  // The local ad network's loads and adverts move with the loop, once a frame.
  _tick = engine.FrameDone.Subscribe([this] {
    if (_localAds) _localAds->Tick();
  });
}

// Members are destroyed in reverse order of declaration, so the ad network goes before the event
// log and the settings it refers to.
OutsideServices::~OutsideServices() = default;

std::string OutsideServices::DataFile(const std::string& name) const {
  const std::string& folder = _engine.PersistentDataPath();
  // The empty path keeps the notification schedule in memory only.
  return folder.empty() ? std::string() : folder + "/" + name;
}

OnlineServices& OutsideServices::Online() {
  // Takes the HTTP pointer as it is now, possibly null; a later SetHttp does not reach this
  // object.
  if (!_online) _online = MakeOwned<LocalOnlineServices>(_engine, _settings->onlineServices, _http.get());
  return *_online;
}

EventLog& OutsideServices::Events() {
  if (!_events) _events = MakeOwned<EventLog>(DataFile(_settings->analytics.logFile));
  return *_events;
}

AdNetwork& OutsideServices::Ads() {
  if (!_ads) {
    auto local = MakeOwned<LocalAdNetwork>(_engine, _settings->adNetwork, Events());
    // Taken before the move, which hands the ownership to _ads.
    _localAds = local.get();
    _ads = std::move(local);
  }
  return *_ads;
}

// Copies into the existing object, so references that services hold into the settings stay valid.
void OutsideServices::SetSettings(const DeploymentSettings& settings) { *_settings = settings; }
void OutsideServices::SetHttp(Owned<HttpClient> http) { _http = std::move(http); }
void OutsideServices::SetOnline(Owned<OnlineServices> online) { _online = std::move(online); }
void OutsideServices::SetNotifications(Owned<NotificationService> notifications) {
  _notifications = std::move(notifications);
}

void OutsideServices::SetAds(Owned<AdNetwork> ads) {
  _ads = std::move(ads);
  // Null for another kind of network, which also ends the ticking.
  _localAds = dynamic_cast<LocalAdNetwork*>(_ads.get());
}

NotificationService& OutsideServices::Notifications() {
  if (!_notifications)
    _notifications = MakeOwned<LocalNotificationService>(_engine, DataFile(_settings->notifications.scheduleFile),
                                                                _settings->notifications.grantOnRequest);
  return *_notifications;
}

}  // namespace gloop
