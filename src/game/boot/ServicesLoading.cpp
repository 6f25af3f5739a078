#include "game/boot/ServicesLoading.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/boot/LoadingManager.h"
#include "services/OnlineServices.h"
#include "services/OutsideServices.h"

namespace gloop {

void ServicesLoading::Load(LoadingManager& manager) {
  loadingManager = &manager;
  _initFinished = false;
  if (_routine) StopRoutine(_routine);
  _routine = StartRoutine(Run());
}

Routine ServicesLoading::Run() {
  // Each operation lives in the routine's frame and the waits look at it by reference: the frame
  // outlives every wait, and GCC 12 loses a reference count when such objects are copied into the
  // condition of a co_await.
  co_await WaitForSeconds(0.5);
  OnlineServices& online = engine().Service<OutsideServices>().Online();
  std::string error;

  // With no probe configured there is nothing to reach, so nothing to report.
  bool probe = online.HasReachabilityProbe();
  Async<bool> internet = probe ? online.CheckForInternetConnection() : Async<bool>::Resolved(true);
  co_await WaitUntil([&internet] { return internet.IsDone(); });
  // The step is critical, so this holds the pipeline; the start goes on and can still resume it.
  if (!internet.Succeeded() || !internet.Value()) loadingManager->LoadFinished(false);

  AsyncDone start = online.InitializeAsync();
  co_await WaitUntil([&start] { return start.IsDone(); });
  if (!start.Succeeded()) error = "services core: " + start.Error();

  Async<std::vector<std::string>> consents;
  if (error.empty()) consents = online.CheckForRequiredConsents();
  co_await WaitUntil([&consents] { return consents.IsDone(); });
  if (error.empty() && !consents.Succeeded()) error = "consent question: " + consents.Error();

  bool signIn = error.empty() && !online.IsSignedIn();
  AsyncDone signedIn;
  if (signIn) signedIn = online.SignInAnonymouslyAsync();
  co_await WaitUntil([&signedIn] { return signedIn.IsDone(); });
  if (signIn && !signedIn.Succeeded()) error = "anonymous sign-in: " + signedIn.Error();

  if (!error.empty()) {
    Log::Warning("[Loading] Online services: " + error);
    loadingManager->LoadFinished(false);
  }
  _initFinished = true;
}

void ServicesLoading::LocalUpdate() {
  if (!_initFinished || !loadingManager) return;
  bool up = engine().Service<OutsideServices>().Online().State() == ServicesInitializationState::Initialized;
  loadingManager->LoadFinished(up);
}

}  // namespace gloop
