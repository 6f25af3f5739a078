/*
 * Makes the ads components known to the engine and fills the hooks through which the game registry
 * builds and starts its notification controller.
 */
#include "game/ads/AdsTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/ads/AdsEvent.h"
#include "game/ads/AdvertOverlay.h"
#include "game/ads/GlobalPushEvent.h"
#include "game/ads/NotificationController.h"
#include "game/ads/SideEventsManager.h"
#include "game/core/GameRegistry.h"

namespace gloop {

void RegisterAdsTypes(Engine& engine) {
  engine.ComponentTypes().Register<SideEventsManager>();
  engine.ComponentTypes().Register<AdsEvent>();
  engine.ComponentTypes().Register<AdvertOverlay>();

  GameRegistryHooks& hooks = engine.Service<GameRegistryHooks>();
  hooks.MakeNotificationController = [](Engine& run) -> OwnedDeclared<NotificationController> {
    return MakeOwned<NotificationController>(run);
  };
  hooks.InitNotificationController = [](Engine&, GameRegistry& registry) {
    // A registry that holds no controller is left alone.
    if (registry.notificationController) registry.notificationController->Init();
  };
  // Asking for the service constructs it, and its constructor subscribes to the progression and
  // quest channels; otherwise their events would not be forwarded.
  engine.Service<AnalyticsForwarder>();
}

}  // namespace gloop
