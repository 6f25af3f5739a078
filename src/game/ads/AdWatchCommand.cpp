/*
 * Turns the outcome of one advert request into analytics and the requester's callback; either
 * callback may be empty and is then skipped.
 */
#include "game/ads/AdWatchCommand.h"

#include "engine/Engine.h"
#include "game/ads/GlobalPushEvent.h"
#include "services/AdNetwork.h"
#include "services/OutsideServices.h"

namespace gloop {

void AdWatchCommand::ReportSuccess(Engine& engine) {
  GlobalPushEvent::SendAdWatched(engine, adType);
  ReportECPM(engine);
  if (successCallback) successCallback();
}

void AdWatchCommand::ReportECPM(Engine& engine) {
  int32_t code = 0;
  switch (adType) {
    case AdWatchType::Interstitial: code = AdCodes::Interstitial; break;
    case AdWatchType::Rewarded: code = AdCodes::RewardedVideo; break;
    case AdWatchType::Banner: code = AdCodes::Banner; break;
    default: return;  // a kind outside 0..2 has no eCPM to report
  }
  double ecpm = engine.Service<OutsideServices>().Ads().GetPredictedEcpm(code);
  // An eCPM is the price of a thousand impressions, so a prediction of 2.5 is reported as 0.0025
  // for this single showing.
  GlobalPushEvent::ReportECPM(engine, adType, ecpm / 1000.0);
}

void AdWatchCommand::ReportFail(AdWatchError error) {
  if (failCallback) failCallback(error);
}

}  // namespace gloop
