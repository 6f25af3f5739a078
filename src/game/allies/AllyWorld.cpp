/*
 * Finds the objects allies share by asking the registry anew on each call; nothing is cached, so
 * the answer follows a change of room or player. The room lookups build on each other, from the
 * controller to its current room to that room's courier point, and a null at one stage is passed
 * on to the caller.
 */
#include "game/allies/AllyWorld.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/GameManager.h"
#include "game/player/SlimePlayerController.h"
#include "game/resources/Cargo.h"
#include "game/world/Room.h"
#include "game/world/RoomsController.h"

namespace gloop::AllyWorld {

RoomsController* Rooms(Engine& engine) {
  // The cast gives null for an empty entry and for one of another type, and both lead to the scene
  // search.
  if (auto* rooms = dynamic_cast<RoomsController*>(GameManager::Registry(engine).roomController.Get())) return rooms;
  return engine.GetScene().FindComponent<RoomsController>(true);
}

Room* CurrentRoom(Engine& engine) {
  RoomsController* rooms = Rooms(engine);
  return rooms ? rooms->GetCurrentRoom() : nullptr;
}

GameObject* CourierSpawnPoint(Engine& engine) {
  Room* room = CurrentRoom(engine);
  return room ? room->CourierSpawnPoint() : nullptr;
}

SlimePlayerController* Slime(Engine& engine) {
  return dynamic_cast<SlimePlayerController*>(GameManager::Registry(engine).SlimePlayerController.Get());
}

GameObject* SlimeObject(Engine& engine) {
  if (GameObject* player = GameManager::Registry(engine).PlayerReference.Get(engine.GetScene())) return player;
  SlimePlayerController* slime = Slime(engine);
  return slime ? &slime->gameObject() : nullptr;
}

// Precondition: the registry's PlayerCargo is set before the first call.
Cargo& PlayerCargo(Engine& engine) { return *GameManager::Registry(engine).PlayerCargo; }

}  // namespace gloop::AllyWorld
