/*
 * Fetches the remote configuration through RemoteConfigManager and applies it to the loaded
 * assets. Begin starts a routine that loads the assets, picks the environment, subscribes to the
 * data event and calls Init. RemoteCallback does the rest when that event is raised, using the
 * asset lists the routine stored, and then reports success.
 */
#include "game/boot/remote/RemoteConfigLoader.h"

#include <exception>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/boot/LoadingManager.h"
#include "game/boot/remote/RemoteConfigManager.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/PropertyChild.h"
#include "services/DeploymentSettings.h"
#include "services/OutsideServices.h"
#include "services/remote/IRemoteConfigService.h"

namespace gloop {
namespace {

struct RemoteConfigEnvironment {
  bool isProduction = true;
};

}  // namespace

// Returns a reference into a per-engine service, so assigning to it switches the environment for
// the next routine that reads it.
bool& RemoteConfigLoader::isProduction(Engine& engine) { return engine.Service<RemoteConfigEnvironment>().isProduction; }

void RemoteConfigLoader::VisitFields(FieldVisitor& v) {
  v("weight", weight, AtLeast(0));
  v("LoadingPriority", LoadingPriority);
}

void RemoteConfigLoader::Load(LoadingManager& manager) {
  // The manager is the step's neighbour on the boot object, so it lives as long as this step.
  Begin([&manager](bool ok) { manager.LoadFinished(ok); });
}

void RemoteConfigLoader::Begin(Callback<void(bool)> report) {
  _report = std::move(report);
  // The earlier attempt's subscription and routine are dropped first, so a retry can't be answered
  // twice.
  _onData.Reset();
  if (_routine) StopRoutine(_routine);
  _routine = StartRoutine(LoadRoutine());
}

Routine RemoteConfigLoader::LoadRoutine() {
  co_await WaitForSeconds(0.5);
  Engine& e = engine();
  try {
    properties = e.Assets().LoadAll<PropertyChild>("Player");
    PlayerProperties = e.Assets().LoadAll<PlayerProperty>("Player");
  } catch (const std::exception& error) {
    Log::Error(std::string("Remote configuration: the data assets cannot be loaded: ") + error.what());
    if (_report) _report(false);
  }
  RemoteConfigManager& manager = e.Service<RemoteConfigManager>();
  const RemoteConfigSettings& settings = e.Service<OutsideServices>().Settings().remoteConfig;
  // The environment has to be chosen before Init below, which begins the fetch.
  manager.Service().SetEnvironmentID(isProduction(e) ? settings.productionEnvironment : settings.developmentEnvironment);
  // Subscribed before Init, so that an answer raised during that call isn't missed.
  _onData = manager.RemoteConfigDataEvent.Subscribe([this] { RemoteCallback(); });
  manager.Init();
}

void RemoteConfigLoader::RemoteCallback() {
  Engine& e = engine();
  RemoteConfigManager& manager = e.Service<RemoteConfigManager>();
  manager.fallbackDefaultConfig.SetScales(e, properties);
  manager.ApplyRegistered();
  manager.fallbackDefaultPlayerBaseValues.SetScales(PlayerProperties);
  // Comes last because the manager starts the next step from inside this call, and that step
  // should find the values applied.
  if (_report) _report(true);
}

}  // namespace gloop
