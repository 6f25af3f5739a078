/*
 * Runs one advert request at a time against the ad network. ShowAd stores the request and
 * ExecuteAdCommand either shows the advert or fails the request at once. For videos and
 * interstitials the outcome arrives later through the callbacks subscribed in Init, while a banner
 * completes immediately. The pending command is the shared state: whoever finishes it moves it out
 * first, so each request is reported at most once.
 */
#include "game/ads/AdsController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/AdNetwork.h"
#include "services/OutsideServices.h"

namespace gloop {

AdsController& AdsController::Of(Engine& engine) { return engine.Service<AdsController>(); }

void AdsController::Init() {
  // The filled connection list doubles as the initialised flag, so at least one subscription has
  // to be stored below.
  if (IsInitialized()) return;
  AdNetwork& ads = _engine.Service<OutsideServices>().Ads();
  AdCallbacks& c = ads.Callbacks;
  // The three helpers build handlers that keep only the message pointer, so the text must outlive
  // the subscription, as string literals do.
  auto note = [this](const char* m) { return [this, m] { Note(m); }; };
  auto fail = [this](const char* m) { return [this, m] { Fail(m); }; };
  auto succeed = [this](const char* m) { return [this, m] { Succeed(m); }; };
  _connections.push_back(c.RewardedVideoLoaded.Subscribe(note("RewardedVideo loaded")));
  _connections.push_back(c.RewardedVideoFailedToLoad.Subscribe(fail("RewardedVideo failed to load")));
  _connections.push_back(c.RewardedVideoShowFailed.Subscribe(fail("RewardedVideo show failed")));
  _connections.push_back(c.RewardedVideoShown.Subscribe(note("RewardedVideo shown")));
  _connections.push_back(c.RewardedVideoClosed.Subscribe(note("RewardedVideo closed")));
  // A rewarded video succeeds only when it has been watched to the end; its shown event is merely
  // logged.
  _connections.push_back(c.RewardedVideoFinished.Subscribe(succeed("RewardedVideo finished")));
  _connections.push_back(c.RewardedVideoClicked.Subscribe(note("RewardedVideo clicked")));
  _connections.push_back(c.RewardedVideoExpired.Subscribe(fail("RewardedVideo expired")));
  _connections.push_back(c.InterstitialLoaded.Subscribe(note("Interstitial loaded")));
  _connections.push_back(c.InterstitialFailedToLoad.Subscribe(fail("Interstitial failed to load")));
  _connections.push_back(c.InterstitialShowFailed.Subscribe(fail("Interstitial show failed")));
  // An interstitial already counts as watched once it is on screen, so its closing is merely
  // logged.
  _connections.push_back(c.InterstitialShown.Subscribe(succeed("Interstitial shown")));
  _connections.push_back(c.InterstitialClosed.Subscribe(note("Interstitial closed")));
  _connections.push_back(c.InterstitialClicked.Subscribe(note("Interstitial clicked")));
  _connections.push_back(c.InterstitialExpired.Subscribe(fail("Interstitial expired")));
  // Banners are not preloaded here; this class first caches one when a banner request finds none
  // ready.
  ads.Cache(AdCodes::RewardedVideo);
  ads.Cache(AdCodes::Interstitial);
}

bool AdsController::ShowAd(std::shared_ptr<AdWatchCommand> command) {
  AdNetwork& ads = _engine.Service<OutsideServices>().Ads();
  // Caching is requested before the pending check, so even a refused call helps the next one find
  // an advert.
  ads.Cache(AdCodes::RewardedVideo);
  ads.Cache(AdCodes::Interstitial);
  if (currentCommand) {
    currentCommand.reset();
    return false;
  }
  if (!command) return false;
  // Stored before anything is shown, because both ExecuteAdCommand and the network callbacks find
  // the request through this member.
  currentCommand = std::move(command);
  ExecuteAdCommand();
  // True means the request was taken up, not that an advert appeared: with none ready, the fail
  // callback has already run by now.
  return true;
}

void AdsController::ExecuteAdCommand() {
  if (!currentCommand) return;
  AdNetwork& ads = _engine.Service<OutsideServices>().Ads();
  switch (currentCommand->GetWatchType()) {
    case AdWatchType::Interstitial:
      if (ads.CanShow(AdCodes::Interstitial)) {
        ads.Show(AdCodes::ShowInterstitial);
      } else {
        // The failure is reported first and the missing advert is requested afterwards, for a
        // later attempt.
        ReportNoAdReady();
        ads.Cache(AdCodes::Interstitial);
      }
      break;
    case AdWatchType::Rewarded:
      if (ads.CanShow(AdCodes::RewardedVideo)) {
        ads.Show(AdCodes::ShowRewardedVideo);
      } else {
        ReportNoAdReady();
        ads.Cache(AdCodes::RewardedVideo);
      }
      break;
    case AdWatchType::Banner:
      if (ads.CanShow(AdCodes::Banner)) {
        // Init subscribes no banner callbacks, so success is reported right here instead of
        // waiting for the network.
        ads.Show(AdCodes::ShowBanner);
        // Taken out before its actions run, so an action that asks for the next advert finds none pending.
        auto command = std::move(currentCommand);
        command->ReportSuccess(_engine);
      } else {
        ReportNoAdReady();
        ads.Cache(AdCodes::Banner);
      }
      break;
    default:
      break;  // an unknown kind stays pending until the next request clears it
  }
}

void AdsController::ReportNoAdReady() {
  if (!currentCommand) return;
  // Moving leaves the member empty, so a failure event arriving later for the same request finds
  // nothing to report.
  auto command = std::move(currentCommand);
  command->ReportFail(AdWatchError::NoAd);
}

void AdsController::Note(const char* message) { Log::Info(message); }

void AdsController::Fail(const char* message) {
  Log::Info(message);
  if (!currentCommand) return;
  auto command = std::move(currentCommand);
  command->ReportFail(AdWatchError::NoAd);
}

void AdsController::Succeed(const char* message) {
  Log::Info(message);
  if (!currentCommand) return;
  // The local pointer keeps the command alive while its own callback runs, even if that callback
  // starts another request.
  auto command = std::move(currentCommand);
  command->ReportSuccess(_engine);
}

}  // namespace gloop
