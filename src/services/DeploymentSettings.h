// What one deployment of the game is configured with: service identifiers, keys, addresses and the
// local ad network's behaviour, read from the settings file under data/ instead of living in code.
#pragma once

#include <string>

#include "engine/Fields.h"
#include "engine/JsonFwd.h"

namespace gloop {

// What the settings' numbers may be; a value outside is refused and the built-in one stays.
inline constexpr NumberBounds kSettingSeconds = InRange(0, 86400);  // at most a day
inline constexpr NumberBounds kSettingShare = InRange(0, 1);
inline constexpr NumberBounds kSettingMoney = InRange(0, 1e6);

struct RemoteConfigSettings {
  // 36-character UUID texts; `isProduction` of the boot step picks one.
  std::string productionEnvironment = "00000000-0000-4000-8000-000000000001";
  std::string developmentEnvironment = "00000000-0000-4000-8000-000000000002";
  // Address of the configuration document; "{environment}" becomes the chosen identifier. Empty:
  // no server, the configuration answers Default at once.
  std::string url;
  double timeoutSeconds = 5.0;

  void VisitFields(FieldVisitor& v) {
    v("productionEnvironment", productionEnvironment);
    v("developmentEnvironment", developmentEnvironment);
    v("url", url);
    v("timeoutSeconds", timeoutSeconds, kSettingSeconds);
  }
};

struct OnlineServicesSettings {
  // The services project this build belongs to; without one the services core cannot start.
  std::string projectId = "00000000-0000-4000-8000-000000000003";
  // Probed by the internet check; empty: the check answers "unreachable".
  std::string reachabilityUrl;
  double reachabilityTimeoutSeconds = 2.0;
  // How long the core takes to start, in game seconds (0: on the next poll).
  double startSeconds = 0.0;

  void VisitFields(FieldVisitor& v) {
    v("projectId", projectId);
    v("reachabilityUrl", reachabilityUrl);
    v("reachabilityTimeoutSeconds", reachabilityTimeoutSeconds, kSettingSeconds);
    v("startSeconds", startSeconds, kSettingSeconds);
  }
};

// How the local ad network behaves, so players and tests can meet every outcome. Rates are 0 to 1;
// times are game seconds.
struct AdNetworkSettings {
  // 48-character hexadecimal application keys; desktop and headless runs use the Android one.
  std::string androidKey = "0123456789abcdef0123456789abcdef0123456789abcdef";
  std::string iosKey = "fedcba9876543210fedcba9876543210fedcba9876543210";
  double initSeconds = 0.5;
  // The boot step gives up waiting after this and reports failure (the step is not critical).
  double initTimeoutSeconds = 10.0;
  double loadSeconds = 1.0;
  double fillRate = 1.0;         // share of loads that find an advert
  double loadFailureRate = 0.0;  // share of loads that fail outright
  double showFailureRate = 0.0;  // share of shows that fail
  double expirySeconds = 3600.0; // a loaded advert not shown by then expires
  double rewardedSeconds = 15.0;
  double interstitialSeconds = 5.0;
  // Headless runs have nobody to press close: adverts end by themselves after their duration.
  bool finishOnItsOwn = true;
  // Predicted eCPM in US dollars per thousand impressions, by kind.
  double interstitialEcpm = 4.0;
  double bannerEcpm = 0.5;
  double rewardedEcpm = 12.0;

  void VisitFields(FieldVisitor& v) {
    v("androidKey", androidKey);
    v("iosKey", iosKey);
    v("initSeconds", initSeconds, kSettingSeconds);
    v("initTimeoutSeconds", initTimeoutSeconds, kSettingSeconds);
    v("loadSeconds", loadSeconds, kSettingSeconds);
    v("fillRate", fillRate, kSettingShare);
    v("loadFailureRate", loadFailureRate, kSettingShare);
    v("showFailureRate", showFailureRate, kSettingShare);
    v("expirySeconds", expirySeconds, kSettingSeconds);
    v("rewardedSeconds", rewardedSeconds, kSettingSeconds);
    v("interstitialSeconds", interstitialSeconds, kSettingSeconds);
    v("finishOnItsOwn", finishOnItsOwn);
    v("interstitialEcpm", interstitialEcpm, kSettingMoney);
    v("bannerEcpm", bannerEcpm, kSettingMoney);
    v("rewardedEcpm", rewardedEcpm, kSettingMoney);
  }
};

struct AnalyticsSettings {
  // Sent with "ad_impression" as "ad_platform" and "ad_source".
  std::string ad_platform = "gloop";
  std::string ad_source = "gloop-house-ads";
  // The event log's file in the persistent data folder.
  std::string logFile = "Analytics.jsonl";

  void VisitFields(FieldVisitor& v) {
    v("ad_platform", ad_platform);
    v("ad_source", ad_source);
    v("logFile", logFile);
  }
};

struct NotificationSettings {
  // The schedule's file in the persistent data folder.
  std::string scheduleFile = "Notifications.json";
  // A desktop has no permission prompt: a request is answered at once with this.
  bool grantOnRequest = true;

  void VisitFields(FieldVisitor& v) {
    v("scheduleFile", scheduleFile);
    v("grantOnRequest", grantOnRequest);
  }
};

struct DeploymentSettings {
  RemoteConfigSettings remoteConfig;
  OnlineServicesSettings onlineServices;
  AdNetworkSettings adNetwork;
  AnalyticsSettings analytics;
  NotificationSettings notifications;

  void VisitFields(FieldVisitor& v) {
    v("remoteConfig", remoteConfig);
    v("onlineServices", onlineServices);
    v("adNetwork", adNetwork);
    v("analytics", analytics);
    v("notifications", notifications);
  }

  // Reads the file over the defaults. A missing file keeps every default; a damaged one, or a value of
  // the wrong shape (an identifier that is no UUID, a key that is no 48-digit hex text, a rate outside
  // 0..1, a negative time, a file name with a folder in it), is warned about naming the field, and
  // that field keeps its default. Returns false when the file exists but cannot be used at all.
  bool LoadFile(const std::string& path);
  // Same checks on a parsed document; returns the number of fields refused.
  int Load(Json document, const std::string& source);
};

bool IsUuidText(const std::string& text);
bool IsHexKey48(const std::string& text);

}  // namespace gloop
