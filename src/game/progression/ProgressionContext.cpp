#include "game/progression/ProgressionContext.h"

#include "engine/Engine.h"
#include "game/progression/PlayerExperience.h"
#include "game/resources/InventoryData.h"

namespace gloop {

// Until the game registry is merged in, the run objects are per-run engine services of their own.
InventoryData& PlayerInventory(Engine& engine) { return engine.Service<InventoryData>(); }
PlayerExperience& ExperienceSystem(Engine& engine) { return engine.Service<PlayerExperience>(); }
PlayerExperience* FindExperienceSystem(Engine& engine) { return engine.FindService<PlayerExperience>(); }

}  // namespace gloop
