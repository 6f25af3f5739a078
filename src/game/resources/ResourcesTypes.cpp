/*
 * Registers the amount display component and installs the two factories for the inventory and the
 * cargo. Nothing is built here; the factories run when called. The cargo keeps a pointer to the
 * inventory it is given, so that inventory must outlive it.
 */
#include "game/resources/ResourcesTypes.h"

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
  hooks.MakeInventory = [](Engine& run) -> OwnedDeclared<InventoryData> {
    return MakeOwned<InventoryData>(run);
  };
  hooks.MakeCargo = [](Engine& run, InventoryData& inventory) -> OwnedDeclared<Cargo> {
    return MakeOwned<Cargo>(run, inventory);
  };
}

}  // namespace gloop
