#include "game/world/Room.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsScene.h"
#include "game/core/GameManager.h"
#include "game/enemies/IEnemySpawner.h"
#include "game/world/RoomsController.h"

namespace gloop {

void Room::VisitFields(FieldVisitor& v) {
  v("_courierSpawnPoint", _courierSpawnPoint);
  v("Id", Id, InRange(1, 1e9));
  v("_playerSpawnPont", _playerSpawnPont);
  v("_roomController", _roomController);
  v("_adjacentRooms", _adjacentRooms);
  v("_spawners", _spawners);
  v("_vendors", _vendors);
  v("_roomLvl", _roomLvl, InRange(0, 1000));
  if (v.Dumping()) {
    v("_isPlayerHere", _isPlayerHere);
    v("_state", _state);
  }
}

void Room::ChangeRoomObjectState(ObjectState state) {
  // A copy of the ids: a listed object may switch others on or off while it follows the state.
  std::vector<ObjectRef> vendors = _vendors;
  for (const ObjectRef& ref : vendors) {
    GameObject* object = ref.Get(scene());
    if (!object) continue;
    if (auto* follower = object->GetComponent<IAsyncStates>()) follower->SetState(state);
  }
}

void Room::SetState(ObjectState state) {
  switch (state) {
    case ObjectState::Unloaded: Unload(); break;
    case ObjectState::Freezed: Freeze(); break;
    case ObjectState::Loaded: Load(); break;
  }
  ChangeRoomObjectState(state);
}

std::vector<Room*> Room::GetAdjacentRooms() const {
  std::vector<Room*> rooms;
  for (const Ref<Room>& ref : _adjacentRooms)
    if (Room* room = ref.Get()) rooms.push_back(room);
  return rooms;
}

std::vector<IEnemySpawner*> Room::GetSpawners() const {
  std::vector<IEnemySpawner*> spawners;
  for (const Ref<IEnemySpawner>& ref : _spawners)
    if (IEnemySpawner* spawner = ref.Get()) spawners.push_back(spawner);
  return spawners;
}

glm::vec3 Room::PlayerSpawnPosition() const {
  if (GameObject* point = _playerSpawnPont.Get(scene())) return point->transform().Position();
  return transform().Position();
}

RoomsController* Room::Controller() const {
  if (RoomsController* controller = _roomController.Get()) return controller;
  // Rooms placed without the wiring still belong to the scene's one controller.
  Component* registered = GameManager::Registry(engine()).roomController.Get();
  if (auto* controller = dynamic_cast<RoomsController*>(registered)) return controller;
  return scene().FindComponent<RoomsController>(true);
}

void Room::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player") || _isPlayerHere) return;
  if (RoomsController* controller = Controller()) controller->ChangeCurrentRoom(*this);
}

void Room::OnTriggerExit(Collider& other) {
  // Rooms touch, so a slime that brushes a neighbour's volume at the boundary makes it current while
  // never leaving its own room's volume; turning back it gets no enter there to take the room back.
  // So when the slime leaves the current room, the room under its centre becomes current.
  if (!other.gameObject().CompareTag("Player") || !_isPlayerHere) return;
  RoomsController* controller = Controller();
  if (!controller) return;
  for (Collider* volume : engine().Physics().OverlapSphere(other.transform().Position(), 0.01f, ~0u, true)) {
    Room* room = volume->gameObject().GetComponent<Room>();
    if (room && room != this && volume->isTrigger) {
      controller->ChangeCurrentRoom(*room);
      return;
    }
  }
}

}  // namespace gloop
