/*
 * Prepares what the boot steps rely on and then asks the engine for the boot scene. A scene file
 * under the data root is preferred; without one, a built-in scene is made of a single object that
 * carries the loading manager and its steps.
 */
#include "game/boot/BootScene.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TypeRegistry.h"
#include "game/ads/AdvertOverlay.h"
#include "game/boot/AdNetworkLoader.h"
#include "game/boot/LoadingManager.h"
#include "game/boot/SceneLoader.h"
#include "game/boot/SerializationLoader.h"
#include "game/boot/ServicesLoading.h"
#include "services/DeploymentSettings.h"
#include "services/OutsideServices.h"

namespace gloop {

void BuildDefaultBootScene(Engine& engine, Scene& scene) {
  GameObject& boot = scene.CreateObject("Boot");
  boot.AddComponent<LoadingManager>();
  boot.AddComponent<ServicesLoading>();
  // The remote configuration step belongs to its own subsystem; it joins by its registered name.
  if (!engine.ComponentTypes().Add(boot, "RemoteConfigLoader"))
    Log::Warning("Boot: no RemoteConfigLoader type is registered; the remote configuration step is left out");
  boot.AddComponent<AdNetworkLoader>();
  boot.AddComponent<SerializationLoader>();
  boot.AddComponent<SceneLoader>();
}

void StartAtBootScene(Engine& engine, const std::string& dataRoot) {
  engine.Service<BootSettings>().dataRoot = dataRoot;
  // Loaded before the scene is requested, because boot steps read these settings: the ad network
  // step takes its key and time-out from them.
  engine.Service<OutsideServices>().Settings().LoadFile(dataRoot + "/deployment.json");
  AdvertOverlay::Ensure(engine);
  std::string bootScene = dataRoot + "/scenes/Boot.json";
  if (FileExists(bootScene)) {
    engine.LoadSceneFile(bootScene);
  } else {
    Log::Info("Boot: no scene file at '" + bootScene + "'; using the built-in boot scene");
    // The scene is built inside the callback, which holds the engine by reference, so the engine
    // must still exist when the request is carried out.
    engine.RequestSceneLoad([&engine](Scene& scene) { BuildDefaultBootScene(engine, scene); });
  }
}

}  // namespace gloop
