/*
 * Simulates an advert network with a small state machine per advert kind, driven by the engine's
 * unscaled clock and a private random stream. Initialize sets a due time; Tick later brings the
 * network up, moves slots from Loading to Ready or back to Empty, and empties those that stay
 * Ready too long. Cache starts a load, Show uses up a Ready slot and, except for banners, puts one
 * advert on screen, and Tick or the player's calls end it through EndAdvert. Callbacks are raised
 * inside these calls, after the state they report is stored.
 */
#include "services/LocalAdNetwork.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/DeploymentSettings.h"
#include "services/EventLog.h"

namespace gloop {
namespace {

const char* KindName(int32_t adType) {
  switch (adType) {
    case AdCodes::Interstitial: return "interstitial";
    case AdCodes::Banner: return "banner";
    case AdCodes::RewardedVideo: return "rewarded video";
  }
  return "unknown";
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(Engine& engine, const AdNetworkSettings& settings, EventLog& log)
    : _engine(engine), _settings(settings), _log(log) {}

double LocalAdNetwork::Now() const { return _engine.Time().UnscaledTime(); }

LocalAdNetwork::Slot* LocalAdNetwork::SlotOf(int32_t adType) {
  // Casting const away is allowed because this overload runs on a non-const object; the lookup
  // itself stays in one place.
  return const_cast<Slot*>(static_cast<const LocalAdNetwork*>(this)->SlotOf(adType));
}
// Null for an unknown kind, which Cache and CanShow test before they use the slot.
const LocalAdNetwork::Slot* LocalAdNetwork::SlotOf(int32_t adType) const {
  switch (adType) {
    case AdCodes::Interstitial: return &_slots[0];
    case AdCodes::Banner: return &_slots[1];
    case AdCodes::RewardedVideo: return &_slots[2];
  }
  return nullptr;
}

void LocalAdNetwork::Initialize(const std::string& appKey, int32_t adTypes) {
  // Ignored while a start is pending or done. After a refused key both are still unset, so a later
  // call with a good key works.
  if (_initialized || _initAt) return;
  if (!IsHexKey48(appKey)) {
    Log::Error("Ad network: the application key is not a 48-character hexadecimal key; the network stays down");
    return;
  }
  _enabledTypes = adTypes;
  _initAt = Now() + _settings.initSeconds;
}

void LocalAdNetwork::Cache(int32_t adType) {
  Slot* slot = SlotOf(adType);
  if (!slot) {
    Log::Warning("Ad network: cannot preload advert kind " + std::to_string(adType));
    return;
  }
  // Kinds are bits of the mask given to Initialize, so a kind left out of it cannot be loaded even
  // when the network is up. The warning appears once per object, whichever kind meets it first.
  if (!_initialized || !(_enabledTypes & adType)) {
    if (!_warnedUninitialized) Log::Warning(std::string("Ad network: preload of a ") + KindName(adType) + " before the network is up for it");
    _warnedUninitialized = true;
    return;
  }
  // A load under way keeps its due time and a ready advert its expiry; a repeated call changes
  // neither.
  if (slot->state != SlotState::Empty) return;
  slot->state = SlotState::Loading;
  slot->at = Now() + _settings.loadSeconds;
}

bool LocalAdNetwork::CanShow(int32_t adType) const {
  const Slot* slot = SlotOf(adType);
  // Only the slot's state counts, not the clock: Tick is what turns an expired advert into an
  // empty slot. An advert on screen blocks every kind.
  return _initialized && slot && slot->state == SlotState::Ready && !_showingType;
}

void LocalAdNetwork::Show(int32_t showStyle) {
  int32_t adType = showStyle == AdCodes::ShowRewardedVideo ? AdCodes::RewardedVideo
                   : showStyle == AdCodes::ShowInterstitial ? AdCodes::Interstitial
                   : showStyle == AdCodes::ShowBanner       ? AdCodes::Banner
                                                            : 0;
  if (adType == 0) {
    Log::Warning("Ad network: unknown show style " + std::to_string(showStyle));
    return;
  }
  bool ready = CanShow(adType);
  Slot& slot = *SlotOf(adType);
  if (ready) slot.state = SlotState::Empty;  // a shown or failed advert is used up either way
  // An advert that was not ready fails without using a random draw. With showFailureRate 0.25, a
  // draw of 0.1 fails and 0.6 shows.
  bool failed = !ready || _random.Value() < float(_settings.showFailureRate);
  if (adType == AdCodes::Banner) return;  // banners have no callbacks in this game's set
  bool rewarded = adType == AdCodes::RewardedVideo;
  if (failed) {
    (rewarded ? Callbacks.RewardedVideoShowFailed : Callbacks.InterstitialShowFailed).Raise();
    return;
  }
  // Set before the event goes out, so a listener already finds the advert in Showing, and a Show
  // call from it fails.
  _showingType = adType;
  _showEndsAt = Now() + (rewarded ? _settings.rewardedSeconds : _settings.interstitialSeconds);
  (rewarded ? Callbacks.RewardedVideoShown : Callbacks.InterstitialShown).Raise();
}

double LocalAdNetwork::GetPredictedEcpm(int32_t adType) const {
  switch (adType) {
    case AdCodes::Interstitial: return _settings.interstitialEcpm;
    case AdCodes::Banner: return _settings.bannerEcpm;
    case AdCodes::RewardedVideo: return _settings.rewardedEcpm;
  }
  return 0.0;
}

void LocalAdNetwork::LogEvent(const std::string& name, const EventParameters& parameters) {
  _log.Append(_engine.Time().UtcNow(), name, parameters);
}

void LocalAdNetwork::Tick() {
  double now = Now();
  if (_initAt && !_initialized && now >= *_initAt) {
    // The flag is up before Initialized is raised, so a listener can call Cache at once.
    _initialized = true;
    _initAt.reset();
    Initialized.Raise();
  }
  for (int32_t adType : {AdCodes::RewardedVideo, AdCodes::Interstitial, AdCodes::Banner}) {
    Slot& slot = *SlotOf(adType);
    bool rewarded = adType == AdCodes::RewardedVideo;
    bool banner = adType == AdCodes::Banner;
    if (slot.state == SlotState::Loading && now >= slot.at) {
      // The first draw decides failure and the second, made only when the first passed, decides
      // fill. With loadFailureRate 0.1 and fillRate 0.8, a draw of 0.05 fails, while 0.5 followed
      // by 0.9 finds no advert; both raise the same event.
      bool fails = _random.Value() < float(_settings.loadFailureRate);
      bool noFill = !fails && _random.Value() >= float(_settings.fillRate) && _settings.fillRate < 1.0;
      if (fails || noFill) {
        // Emptied before the event, so a listener that calls Cache again starts a new load instead
        // of being ignored.
        slot.state = SlotState::Empty;
        if (!banner) (rewarded ? Callbacks.RewardedVideoFailedToLoad : Callbacks.InterstitialFailedToLoad).Raise();
      } else {
        slot.state = SlotState::Ready;
        slot.at = now + _settings.expirySeconds;
        if (!banner) (rewarded ? Callbacks.RewardedVideoLoaded : Callbacks.InterstitialLoaded).Raise();
      }
    } else if (slot.state == SlotState::Ready && now >= slot.at) {
      slot.state = SlotState::Empty;
      if (!banner) (rewarded ? Callbacks.RewardedVideoExpired : Callbacks.InterstitialExpired).Raise();
    }
  }
  // With finishOnItsOwn off, the advert stays until CloseAdvert or FinishAdvert ends it.
  if (_showingType && _settings.finishOnItsOwn && now >= _showEndsAt) EndAdvert(true);
}

std::optional<LocalAdNetwork::Advert> LocalAdNetwork::Showing() const {
  if (!_showingType) return std::nullopt;
  double left = _showEndsAt - Now();
  return Advert{*_showingType, left > 0.0 ? left : 0.0};
}

void LocalAdNetwork::CloseAdvert() {
  if (!_showingType) return;
  EndAdvert(Now() >= _showEndsAt);
}

void LocalAdNetwork::ClickAdvert() {
  if (!_showingType) return;
  (*_showingType == AdCodes::RewardedVideo ? Callbacks.RewardedVideoClicked : Callbacks.InterstitialClicked).Raise();
}

void LocalAdNetwork::FinishAdvert() {
  if (!_showingType) return;
  _showEndsAt = Now();
  EndAdvert(true);
}

// Needs an advert on screen, since _showingType is read unchecked; the callers test it first.
void LocalAdNetwork::EndAdvert(bool finished) {
  bool rewarded = *_showingType == AdCodes::RewardedVideo;
  // Cleared before the events, so a listener can show the next advert; the kind has to be read
  // before this.
  _showingType.reset();
  if (rewarded && finished) Callbacks.RewardedVideoFinished.Raise();
  (rewarded ? Callbacks.RewardedVideoClosed : Callbacks.InterstitialClosed).Raise();
}

}  // namespace gloop
