// The advertising network the game shows adverts through and logs its analytics events to.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"

namespace gloop {

struct EventParameters;

// The network's own codes: kinds (also the bits of the initialise mask) and show styles.
namespace AdCodes {
inline constexpr int32_t Interstitial = 1;
inline constexpr int32_t Banner = 2;
inline constexpr int32_t RewardedVideo = 4;
inline constexpr int32_t ShowInterstitial = 1;
inline constexpr int32_t ShowBanner = 2;
inline constexpr int32_t ShowRewardedVideo = 32;
}  // namespace AdCodes

// The fifteen notifications an advert's life raises, in the network's words.
struct AdCallbacks {
  Event<> RewardedVideoLoaded, RewardedVideoFailedToLoad, RewardedVideoShowFailed, RewardedVideoShown,
      RewardedVideoClosed, RewardedVideoFinished, RewardedVideoClicked, RewardedVideoExpired;
  Event<> InterstitialLoaded, InterstitialFailedToLoad, InterstitialShowFailed, InterstitialShown,
      InterstitialClosed, InterstitialClicked, InterstitialExpired;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // `adTypes` is a mask of the kinds above. Initialized is raised once, later, when the network is up.
  virtual void Initialize(const std::string& appKey, int32_t adTypes) = 0;
  virtual bool IsInitialized() const = 0;
  // Preloads an advert of a kind; nothing happens when one is loading or loaded already.
  virtual void Cache(int32_t adType) = 0;
  virtual bool CanShow(int32_t adType) const = 0;
  virtual void Show(int32_t showStyle) = 0;
  // US dollars per thousand impressions.
  virtual double GetPredictedEcpm(int32_t adType) const = 0;
  virtual void LogEvent(const std::string& name, const EventParameters& parameters) = 0;

  Event<> Initialized;
  AdCallbacks Callbacks;
};

}  // namespace gloop
