// One advert request: the kind wanted and what to run when it is watched or cannot be shown.
#pragma once

#include "engine/Callback.h"
#include "game/ads/AdWatchType.h"

namespace gloop {

class Engine;

class AdWatchCommand {
 public:
  AdWatchCommand(AdWatchType adType, Callback<void()> successCallback, Callback<void(AdWatchError)> failCallback)
      : adType(adType), successCallback(std::move(successCallback)), failCallback(std::move(failCallback)) {}

  AdWatchType GetWatchType() const { return adType; }
  // "interstitial_watched" for every kind, then the impression, then the success action.
  void ReportSuccess(Engine& engine);
  // "ad_impression" with the network's predicted eCPM of the same kind, divided by 1000.
  void ReportECPM(Engine& engine);
  void ReportFail(AdWatchError error);

 private:
  AdWatchType adType;
  Callback<void()> successCallback;
  Callback<void(AdWatchError)> failCallback;
};

}  // namespace gloop
