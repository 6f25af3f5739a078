// One room of the lab: tells the objects it lists whether the player is here, next door or far away.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/world/ObjectState.h"

namespace gloop {

class IEnemySpawner;
class RoomsController;

class Room : public Component, public IAsyncStates {
  GLOOP_COMPONENT(Room)
 public:
  void VisitFields(FieldVisitor& v) override;

  // The room's own object stays active in every state; only what it lists changes behaviour.
  void Load() { _state = ObjectState::Loaded; }
  void Freeze() { _state = ObjectState::Freezed; }
  void Unload() { _state = ObjectState::Unloaded; }
  // Every listed object that follows room states hears `state`, in list order.
  void ChangeRoomObjectState(ObjectState state);
  void SetState(ObjectState state) override;
  ObjectState GetState() const override { return _state; }

  // Rooms that died since the scene was built are left out.
  std::vector<Room*> GetAdjacentRooms() const;
  std::vector<IEnemySpawner*> GetSpawners() const;
  const std::vector<Ref<IEnemySpawner>>& SpawnerRefs() const { return _spawners; }
  bool GetPlayerHere() const { return _isPlayerHere; }
  void SetIsPlayerHere(bool here) { _isPlayerHere = here; }
  int32_t GetRoomLvl() const { return _roomLvl; }
  int32_t GetRoomLevel() const { return _roomLvl; }
  // Where the slime appears when the game resumes here; the room's own position when not set.
  glm::vec3 PlayerSpawnPosition() const;
  GameObject* CourierSpawnPoint() const { return _courierSpawnPoint.Get(scene()); }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // The room's number, saved as the player's room; the default room is 1. Hides Component::Id(), as
  // the designers named it.
  int32_t Id = 0;

 private:
  RoomsController* Controller() const;

  ObjectRef _courierSpawnPoint;
  ObjectRef _playerSpawnPont;
  bool _isPlayerHere = false;
  Ref<RoomsController> _roomController;
  std::vector<Ref<Room>> _adjacentRooms;
  std::vector<Ref<IEnemySpawner>> _spawners;
  std::vector<ObjectRef> _vendors;
  int32_t _roomLvl = 0;
  ObjectState _state = ObjectState::Loaded;
};

}  // namespace gloop
