#include "game/boot/ServicesLoading.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/boot/LoadingManager.h"
#include "services/OutsideServices.h"

namespace gloop {

void ServicesLoading::Load(LoadingManager& manager) {
  loadingManager = &manager;
  _initFinished = false;
  if (_routine) StopRoutine(_routine);
  _routine = StartRoutine(Run());
}

Routine ServicesLoading::Run() {
  co_await WaitForSeconds(0.5);
  OnlineServices& online = engine().Service<OutsideServices>().Online();

  Async<bool> internet = online.CheckForInternetConnection();
  co_await WaitUntil([internet] { return internet.IsDone(); });
  // The step is critical, so this holds the pipeline; the start goes on and can still resume it.
  if (!internet.Succeeded() || !internet.Value()) loadingManager->LoadFinished(false);

  std::string error;
  AsyncDone start = online.InitializeAsync();
  co_await WaitUntil([start] { return start.IsDone(); });
  if (!start.Succeeded()) error = "services core: " + start.Error();
  if (error.empty()) {
    Async<std::vector<std::string>> consents = online.CheckForRequiredConsents();
    co_await WaitUntil([consents] { return consents.IsDone(); });
    if (!consents.Succeeded()) error = "consent question: " + consents.Error();
  }
  if (error.empty() && !online.IsSignedIn()) {
    AsyncDone signIn = online.SignInAnonymouslyAsync();
    co_await WaitUntil([signIn] { return signIn.IsDone(); });
    if (!signIn.Succeeded()) error = "anonymous sign-in: " + signIn.Error();
  }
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
