// The outside services of one run, made on first use from the deployment settings: online services,
// ad network with its event log, notifications, haptics and the HTTP client they share.
#pragma once

#include <memory>

#include "engine/Event.h"
#include "services/AdNetwork.h"
#include "services/DeploymentSettings.h"
#include "services/EventLog.h"
#include "services/Haptics.h"
#include "services/HttpClient.h"
#include "services/NotificationService.h"
#include "services/OnlineServices.h"

namespace gloop {

class Engine;
class LocalAdNetwork;

// engine.Service<OutsideServices>(). Settings, the HTTP client and any replacement service are set
// before the first use of what depends on them; the local implementations are made on first use.
class OutsideServices {
 public:
  explicit OutsideServices(Engine& engine);
  ~OutsideServices();
  OutsideServices(const OutsideServices&) = delete;
  OutsideServices& operator=(const OutsideServices&) = delete;

  DeploymentSettings& Settings() { return _settings; }
  void SetSettings(const DeploymentSettings& settings) { _settings = settings; }

  // Null until the platform gives one: then nothing is reachable and remote configuration answers Default.
  HttpClient* Http() const { return _http.get(); }
  void SetHttp(std::unique_ptr<HttpClient> http) { _http = std::move(http); }

  OnlineServices& Online();
  void SetOnline(std::unique_ptr<OnlineServices> online) { _online = std::move(online); }

  AdNetwork& Ads();
  // The local network when it serves (null when a test put another in), for overlays and scripts.
  LocalAdNetwork* LocalAds() const { return _localAds; }
  void SetAds(std::unique_ptr<AdNetwork> ads);

  NotificationService& Notifications();
  void SetNotifications(std::unique_ptr<NotificationService> notifications) { _notifications = std::move(notifications); }

  Haptics& GetHaptics() { return _haptics; }
  EventLog& Events();

 private:
  std::string DataFile(const std::string& name) const;

  Engine& _engine;
  DeploymentSettings _settings;
  std::unique_ptr<HttpClient> _http;
  std::unique_ptr<OnlineServices> _online;
  std::unique_ptr<EventLog> _events;
  std::unique_ptr<AdNetwork> _ads;
  LocalAdNetwork* _localAds = nullptr;
  std::unique_ptr<NotificationService> _notifications;
  Haptics _haptics;
  Connection _tick;
};

}  // namespace gloop
