/*
 * Loads a run's saved state in order: the serializer, the cargo with its lines, then the inventory
 * with its icons. The first failure stops the sequence, leaving later steps undone and earlier
 * ones in place.
 */
#include "game/resources/SaveData.h"

#include "engine/Engine.h"
#include "game/core/GameManager.h"
#include "game/persistence/BinarySerializer.h"
#include "game/resources/Cargo.h"
#include "game/resources/InventoryData.h"

namespace gloop {

bool LoadSaveData(Engine& engine, std::string* error) {
  if (!engine.Service<BinarySerializer>().Init(error)) return false;
  GameRegistry& registry = GameManager::Registry(engine);
  if (!registry.PlayerCargo->LoadData(error)) return false;
  registry.PlayerCargo->LoadingCargoTransaction();
  if (!registry.PlayerInventoryData->LoadData(error)) return false;
  registry.PlayerInventoryData->LoadSprite();
  return true;
}

void CloseSaveData(Engine& engine) {
  // Without a serializer in the engine, closing does nothing.
  if (BinarySerializer* saves = engine.FindService<BinarySerializer>()) saves->Close();
}

}  // namespace gloop
