#include "game/resources/ResourcesTypes.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/core/GameRegistry.h"
#include "game/resources/Cargo.h"
#include "game/resources/CurrencyHandler.h"
#include "game/resources/InventoryData.h"

namespace gloop {

void RegisterResourcesTypes(Engine& engine) {
  engine.ComponentTypes().Register<CurrencyHandler>();
  GameRegistryHooks& hooks = engine.Service<GameRegistryHooks>();
  hooks.MakeInventory = [](Engine& run) { return std::make_shared<InventoryData>(run); };
  hooks.MakeCargo = [](Engine& run, InventoryData& inventory) { return std::make_shared<Cargo>(run, inventory); };
}

}  // namespace gloop
