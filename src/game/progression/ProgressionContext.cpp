#include "game/progression/ProgressionContext.h"

#include "engine/Engine.h"
#include "game/core/GameManager.h"
#include "game/progression/PlayerExperience.h"
#include "game/resources/InventoryData.h"

namespace gloop {

InventoryData& PlayerInventory(Engine& engine) { return *GameManager::Registry(engine).PlayerInventoryData; }

PlayerExperience& ExperienceSystem(Engine& engine) {
  GameRegistry& registry = GameManager::Registry(engine);
  // Normally made by the registry's class initialisation through the hook RegisterProgressionTypes
  // installs; a run that touched the registry before that still gets one, once.
  if (!registry.ExperienceSystem) registry.ExperienceSystem = MakeOwned<PlayerExperience>(engine);
  return *registry.ExperienceSystem;
}

PlayerExperience* FindExperienceSystem(Engine& engine) {
  GameRegistry* registry = engine.FindService<GameRegistry>();
  return registry ? registry->ExperienceSystem.get() : nullptr;
}

}  // namespace gloop
