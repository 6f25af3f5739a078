// The outside services of one run, made on first use from the deployment settings: online services,
// ad network with its event log, notifications, haptics and the HTTP client they share.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Owned.h"

namespace gloop {

class AdNetwork;
struct DeploymentSettings;
class Engine;
class EventLog;
class Haptics;
class HttpClient;
class LocalAdNetwork;
class NotificationService;
class OnlineServices;

// engine.Service<OutsideServices>(). Settings, the HTTP client and any replacement service are set
// before the first use of what depends on them; the local implementations are made on first use.
class OutsideServices {
 public:
  explicit OutsideServices(Engine& engine);
  ~OutsideServices();
  OutsideServices(const OutsideServices&) = delete;
  OutsideServices& operator=(const OutsideServices&) = delete;

  DeploymentSettings& Settings() { return *_settings; }
  void SetSettings(const DeploymentSettings& settings);

  // Null until the platform gives one: then nothing is reachable and remote configuration answers Default.
  HttpClient* Http() const { return _http.get(); }
  void SetHttp(Owned<HttpClient> http);

  OnlineServices& Online();
  void SetOnline(Owned<OnlineServices> online);

  AdNetwork& Ads();
  // The local network when it serves (null when a test put another in), for overlays and scripts.
  LocalAdNetwork* LocalAds() const { return _localAds; }
  void SetAds(Owned<AdNetwork> ads);

  NotificationService& Notifications();
  void SetNotifications(Owned<NotificationService> notifications);

  Haptics& GetHaptics() { return *_haptics; }
  EventLog& Events();

 private:
  std::string DataFile(const std::string& name) const;

  Engine& _engine;
  Owned<DeploymentSettings> _settings;
  Owned<HttpClient> _http;
  Owned<OnlineServices> _online;
  Owned<EventLog> _events;
  Owned<AdNetwork> _ads;
  LocalAdNetwork* _localAds = nullptr;
  Owned<NotificationService> _notifications;
  Owned<Haptics> _haptics;
  Connection _tick;
};

}  // namespace gloop
