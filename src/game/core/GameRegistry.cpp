/*
 * Builds the run's long-lived objects through whichever hooks are set, once, as the registry is
 * constructed.
 */
#include "game/core/GameRegistry.h"

#include "engine/Engine.h"

namespace gloop {
GameRegistry::GameRegistry(Engine& engine) {
  GameRegistryHooks& hooks = engine.Service<GameRegistryHooks>();
  if (hooks.MakeInventory) PlayerInventoryData = hooks.MakeInventory(engine);
  if (hooks.MakeExperienceSystem) ExperienceSystem = hooks.MakeExperienceSystem(engine);
  if (hooks.MakeNotificationController) notificationController = hooks.MakeNotificationController(engine);
  // The cargo hook takes the inventory by reference, so without an inventory no cargo is made.
  if (hooks.MakeCargo && PlayerInventoryData) PlayerCargo = hooks.MakeCargo(engine, *PlayerInventoryData);
}

GameRegistry::~GameRegistry() = default;

}  // namespace gloop
