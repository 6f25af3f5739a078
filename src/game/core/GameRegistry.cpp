#include "game/core/GameRegistry.h"

#include "engine/Engine.h"
#include "game/resources/Cargo.h"
#include "game/resources/InventoryData.h"

namespace gloop {
GameRegistry::GameRegistry(Engine& engine) {
  GameRegistryHooks& hooks = engine.Service<GameRegistryHooks>();
  PlayerInventoryData = std::make_unique<InventoryData>(engine);
  if (hooks.MakeExperienceSystem) ExperienceSystem = hooks.MakeExperienceSystem(engine);
  if (hooks.MakeNotificationController) notificationController = hooks.MakeNotificationController(engine);
  PlayerCargo = std::make_unique<Cargo>(engine, *PlayerInventoryData);
}

GameRegistry::~GameRegistry() = default;

}  // namespace gloop
