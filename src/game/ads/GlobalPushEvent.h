// The game's single way into analytics: one operation per event, each handed with its parameters in
// order to the ad network's event log.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Owned.h"
#include "game/ads/AdWatchType.h"

namespace gloop {

class Engine;

// Analytics never report errors to the game: a log that cannot be written only warns.
struct GlobalPushEvent {
  static void SendGameStartEvent(Engine& engine);
  static void SendFirstTimeHandedCurrency(Engine& engine);
  static void SendNewLocationUnlocked(Engine& engine, int32_t location);
  static void SendPlayerLevelAchieved(Engine& engine, int32_t level);
  static void SendQuestAccepted(Engine& engine, const std::string& questName, int32_t questId);
  static void SendQuestComplete(Engine& engine, const std::string& questName, int32_t questId);
  static void SendUpgradeEvent(Engine& engine, const std::string& name, int32_t level);
  static void SendAdWatched(Engine& engine, AdWatchType type);
  // `value` is the predicted eCPM already divided by 1000.
  static void ReportECPM(Engine& engine, AdWatchType type, double value);
};

// Forwards the events other subsystems raise on their own channels (progression's upgrade and level
// events, the quests' accepted and completed events) to the log, with the parameter order above.
// Made by RegisterAdsTypes.
class AnalyticsForwarder {
 public:
  explicit AnalyticsForwarder(Engine& engine);
  ~AnalyticsForwarder();
  AnalyticsForwarder(const AnalyticsForwarder&) = delete;
  AnalyticsForwarder& operator=(const AnalyticsForwarder&) = delete;

 private:
  struct Impl;
  Owned<Impl> _impl;
};

}  // namespace gloop
