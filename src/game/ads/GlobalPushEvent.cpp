/*
 * Gives each analytics event a fixed name and parameter order and passes it to the ad network's
 * log. Game code calls the static senders directly, while AnalyticsForwarder listens to the
 * progression and quest channels and turns their JSON payloads into the same calls. Payloads are
 * checked before any value is read, since their shape is not fixed by a type.
 */
#include "game/ads/GlobalPushEvent.h"

#include "engine/Engine.h"
#include "game/progression/ProgressionAnalytics.h"
#include "game/quests/QuestAnalytics.h"
#include "services/AdNetwork.h"
#include "services/DeploymentSettings.h"
#include "services/EventParameters.h"
#include "services/OutsideServices.h"

namespace gloop {
namespace {

void Push(Engine& engine, const std::string& name, const EventParameters& parameters = {}) {
  engine.Service<OutsideServices>().Ads().LogEvent(name, parameters);
}

const char* FormatOf(AdWatchType type) {
  switch (type) {
    case AdWatchType::Interstitial: return "interstitial";
    case AdWatchType::Rewarded: return "rewarded";
    case AdWatchType::Banner: return "banner";
  }
  // Reached only by a value outside the three enumerators, such as one cast from another integer.
  return "unknown";
}

}  // namespace

void GlobalPushEvent::SendGameStartEvent(Engine& engine) { Push(engine, "gameStarted"); }
void GlobalPushEvent::SendFirstTimeHandedCurrency(Engine& engine) { Push(engine, "first_send_currencies"); }
void GlobalPushEvent::SendNewLocationUnlocked(Engine& engine, int32_t location) {
  Push(engine, "location_unlocked", {{"level", location}});
}
void GlobalPushEvent::SendPlayerLevelAchieved(Engine& engine, int32_t level) { Push(engine, "player_level", {{"level", level}}); }
void GlobalPushEvent::SendQuestAccepted(Engine& engine, const std::string& questName, int32_t questId) {
  Push(engine, "quest_accepted", {{"quest_name", questName}, {"quest_id", questId}});
}
void GlobalPushEvent::SendQuestComplete(Engine& engine, const std::string& questName, int32_t questId) {
  Push(engine, "quest_complete", {{"quest_name", questName}, {"quest_id", questId}});
}
void GlobalPushEvent::SendUpgradeEvent(Engine& engine, const std::string& name, int32_t level) {
  Push(engine, "upgrade_bought", {{"name", name}, {"level", level}});
}
// The event name is the same for every kind and only the parameter tells them apart: a rewarded
// video goes out with adType 1.
void GlobalPushEvent::SendAdWatched(Engine& engine, AdWatchType type) {
  Push(engine, "interstitial_watched", {{"adType", int32_t(type)}});
}
// Platform and source come from the deployment settings, while the currency is fixed. A rewarded
// video with a value of 0.0025 carries "rewarded" as both format and unit name.
void GlobalPushEvent::ReportECPM(Engine& engine, AdWatchType type, double value) {
  const AnalyticsSettings& s = engine.Service<OutsideServices>().Settings().analytics;
  // The kind of advert is at hand here, so format and unit name carry it rather than fixed words.
  Push(engine, "ad_impression",
       {{"ad_platform", s.ad_platform},
        {"ad_source", s.ad_source},
        {"ad_format", FormatOf(type)},
        {"ad_unit_name", FormatOf(type)},
        {"currency", "USD"},
        {"value", value}});
}

// Defined here so that the header needs neither the event type nor the two channels' headers.
struct AnalyticsForwarder::Impl {
  Connection progression;
  Connection quests;
};

AnalyticsForwarder::AnalyticsForwarder(Engine& engine) : _impl(MakeOwned<Impl>()) {
  Engine* run = &engine;
  // The handler keeps a plain pointer to the engine, which therefore has to outlive the
  // subscription.
  _impl->progression = engine.Service<ProgressionAnalytics>().OnEvent.Subscribe([run](const std::string& name, const Json& p) {
    // The progression channel carries an unordered object; the table's order is put back here.
    auto get = [&](const char* key) { return p.is_object() && p.contains(key) ? p[key] : Json(); };
    // A missing key gives a null value that fails these type tests. An "upgrade_bought" whose
    // level is text is therefore not converted, but falls through to the generic branch with its
    // payload unchanged.
    if (name == "upgrade_bought" && get("name").is_string() && get("level").is_number_integer())
      GlobalPushEvent::SendUpgradeEvent(*run, get("name").get<std::string>(), get("level").get<int32_t>());
    else if (name == "player_level" && get("level").is_number_integer())
      GlobalPushEvent::SendPlayerLevelAchieved(*run, get("level").get<int32_t>());
    else {
      // Other events pass through under their own name, with parameters in the order the object
      // yields them; a payload that is not an object is logged without parameters.
      EventParameters parameters;
      if (p.is_object())
        for (auto& [key, value] : p.items()) parameters.emplace_back(key, value);
      run->Service<OutsideServices>().Ads().LogEvent(name, parameters);
    }
  });
  _impl->quests = engine.Service<QuestAnalytics>().OnEvent.Subscribe([run](const std::string& name, const Json& p) {
    // Each contains test has to come before the lookup it guards: the payload is const, so
    // indexing cannot create a missing key.
    bool whole = p.is_object() && p.contains("quest_name") && p["quest_name"].is_string() && p.contains("quest_id") &&
                 p["quest_id"].is_number_integer();
    if (!whole) return;  // nothing but these two events travel on this channel
    std::string quest = p["quest_name"].get<std::string>();
    int32_t id = p["quest_id"].get<int32_t>();
    // The name is compared even for a complete payload, so any other event on the channel is
    // dropped.
    if (name == "quest_accepted") GlobalPushEvent::SendQuestAccepted(*run, quest, id);
    if (name == "quest_complete") GlobalPushEvent::SendQuestComplete(*run, quest, id);
  });
}

// Placed here because destroying the owned Impl needs its full definition, which the header lacks.
AnalyticsForwarder::~AnalyticsForwarder() = default;

}  // namespace gloop
