/*
 * Starts the ad network and tells the loading manager the outcome at most once per Load.
 * LocalUpdate reports success when the network is up, Run reports failure when the time-out passes
 * first, and _reported lets only one of them through. The state of the network lives in an engine
 * service, not in this component.
 */
#include "game/boot/AdNetworkLoader.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/ads/AdsController.h"
#include "game/boot/LoadingManager.h"
#include "game/persistence/SavedKeys.h"
#include "services/AdNetwork.h"
#include "services/DeploymentSettings.h"
#include "services/OutsideServices.h"

namespace gloop {

void AdNetworkLoader::Load(LoadingManager& manager) {
  loadingManager = &manager;
  _reported = false;
  // An earlier routine would otherwise run on, and its time-out could end the new attempt too
  // soon.
  if (_routine) StopRoutine(_routine);
  _routine = StartRoutine(Run());
}

Routine AdNetworkLoader::Run() {
  co_await WaitForSeconds(0.5);
  SavedKeys::WriteGameInstallTime(engine());
  InitAdNetwork(engine());
  co_await WaitForSeconds(engine().Service<OutsideServices>().Settings().adNetwork.initTimeoutSeconds);
  if (!_reported && !IsAdNetworkInitialized(engine()) && loadingManager) {
    Log::Warning("[Loading] The ad network did not come up in time; going on without adverts for now");
    _reported = true;
    loadingManager->LoadFinished(false);
  }
}

void AdNetworkLoader::InitAdNetwork(Engine& engine) {
  AdNetworkStartup& startup = engine.Service<AdNetworkStartup>();
  // One request per engine: a repeated Load starts no second one and just waits for the same flag.
  if (startup.initRequested) return;
  startup.initRequested = true;
  OutsideServices& services = engine.Service<OutsideServices>();
  AdNetwork& ads = services.Ads();
  Engine* run = &engine;
  // Subscribed before Initialize, so an answer given during that call is not lost. The handler
  // captures the engine and not the loader, which may be gone by then.
  startup.onInitialized = ads.Initialized.Subscribe([run] {
    AdNetworkStartup& s = run->Service<AdNetworkStartup>();
    if (s.IsAdNetworkInitialized) return;
    AdNetwork& network = run->Service<OutsideServices>().Ads();
    network.Cache(AdCodes::RewardedVideo);
    network.Cache(AdCodes::Interstitial);
    AdsController::Of(*run).Init();
    // Set last, so success is reported only after both kinds were requested and the ads controller
    // was initialised.
    s.IsAdNetworkInitialized = true;
  });
  // Desktop and headless runs stand in for the phone the game ships on, so they use its key.
  ads.Initialize(services.Settings().adNetwork.androidKey, 15);
}

bool AdNetworkLoader::IsAdNetworkInitialized(Engine& engine) { return engine.Service<AdNetworkStartup>().IsAdNetworkInitialized; }

void AdNetworkLoader::LocalUpdate() {
  if (_reported || !loadingManager || !IsAdNetworkInitialized(engine())) return;
  _reported = true;
  loadingManager->LoadFinished(true);
}

}  // namespace gloop
