/*
 * Adds the component types of the loading screen and its steps to the engine's component registry,
 * in one call and with no other effect.
 */
#include "game/boot/BootTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/boot/AdNetworkLoader.h"
#include "game/boot/AwaitToLoadLocalization.h"
#include "game/boot/LoadSlider.h"
#include "game/boot/LoadingImagePingPong.h"
#include "game/boot/LoadingManager.h"
#include "game/boot/PostLoadingScreen.h"
#include "game/boot/SceneLoader.h"
#include "game/boot/SerializationLoader.h"
#include "game/boot/ServicesLoading.h"

namespace gloop {

// Has to run before StartAtBootScene, which expects the types to be registered already when it
// loads the boot scene.
void RegisterBootTypes(Engine& engine) {
  ComponentRegistry& types = engine.ComponentTypes();
  types.Register<LoadingManager>();
  types.Register<SerializationLoader>();
  types.Register<ServicesLoading>();
  types.Register<AdNetworkLoader>();
  types.Register<SceneLoader>();
  types.Register<PostLoadingScreen>();
  types.Register<AwaitToLoadLocalization>();
  types.Register<LoadSlider>();
  types.Register<LoadingImagePingPong>();
}

}  // namespace gloop
