/*
 * Reads each currency's amount from the player's inventory and cargo in one pass over
 * AllCurrencyTypes, then joins both tables with the cargo's Capacity() into one object. The
 * registry must already hold both stores, as they are used without a test.
 */
#include "game/resources/StateDump.h"

#include <string>

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "game/core/GameManager.h"
#include "game/resources/Cargo.h"
#include "game/resources/InventoryData.h"

namespace gloop {

Json DumpEconomyState(Engine& engine) {
  GameRegistry& registry = GameManager::Registry(engine);
  Json inventory = Json::object(), cargo = Json::object();
  for (CurrencyType t : AllCurrencyTypes()) {
    std::string name(CurrencyName(t));
    inventory[name] = registry.PlayerInventoryData->GetValue(t);
    cargo[name] = registry.PlayerCargo->GetValue(t);
  }
  Json state = Json::object();
  state["cargo"] = std::move(cargo);
  state["cargoLoad"] = registry.PlayerCargo->Capacity();
  state["inventory"] = std::move(inventory);
  return state;
}

}  // namespace gloop
