/*
 * Turns a room change into a walk over the room list that loads the new room, freezes its
 * neighbours and unloads the rest, one live room per frame. ChangeCurrentRoom starts a walk and
 * takes its first step, Update carries on those in _builds, and the end of each walk refreshes the
 * active spawners. Walks share no progress: each keeps its own target and adjacency, and a newer
 * one trails the older, so it has the last word on a room.
 */
#include "game/world/RoomsController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/enemies/IEnemySpawner.h"
#include "engine/Handle.h"
#include "game/world/Room.h"

namespace gloop {

void RoomsController::VisitFields(FieldVisitor& v) {
  v("_rooms", _rooms);
  v("_playerSlimeRegistrator", _playerSlimeRegistrator);
}

std::vector<Room*> RoomsController::GetRooms() const {
  std::vector<Room*> rooms;
  for (const Ref<Room>& ref : _rooms)
    if (Room* room = ref.Get()) rooms.push_back(room);
  return rooms;
}

Room* RoomsController::FindRoom(int32_t id) const {
  for (const Ref<Room>& ref : _rooms)
    if (Room* room = ref.Get(); room && room->Id == id) return room;
  return nullptr;
}

void RoomsController::BuildFullMap() {
  for (Room* room : GetRooms()) {
    room->Load();
    room->ChangeRoomObjectState(ObjectState::Loaded);
  }
}

void RoomsController::RecalculateSpawners() {
  std::vector<Ref<IEnemySpawner>> spawners;
  if (Room* current = _currentRoom.Get()) {
    for (Room* adjacent : current->GetAdjacentRooms())
      for (const Ref<IEnemySpawner>& spawner : adjacent->SpawnerRefs()) spawners.push_back(spawner);
    for (const Ref<IEnemySpawner>& spawner : current->SpawnerRefs()) spawners.push_back(spawner);
  }
  currentSpawners = std::move(spawners);
}

// With three live rooms and a change in frame 10, the rooms are done in frames 10, 11 and 12, and
// the spawners in frame 13.
void RoomsController::ChangeCurrentRoom(Room& room) {
  if (Room* previous = _currentRoom.Get()) previous->SetIsPlayerHere(false);
  _currentRoom = RefTo(&room);
  room.SetIsPlayerHere(true);

  MapBuild build;
  build.target = _currentRoom;
  // Room has an Id of its own, so the component's id has to be asked for by its qualified name.
  for (Room* adjacent : room.GetAdjacentRooms()) build.adjacent.push_back(adjacent->Component::Id());
  // A list with no live room ends the walk here, and nothing is queued.
  if (Advance(build)) _builds.push_back(std::move(build));

  OnBuildCompleted.Raise(room);
}

bool RoomsController::Advance(MapBuild& build) {
  build.lastFrame = engine().Time().FrameCount();
  // Walk by position in the list, so a room removed meanwhile is skipped without shifting the rest.
  while (build.next < _rooms.size()) {
    // The position moves on before the room is touched. Once the room's methods run, the build is
    // not read again, because a room change they set off can grow _builds and move its elements.
    Room* room = _rooms[build.next++].Get();
    if (!room) continue;
    bool adjacent = std::find(build.adjacent.begin(), build.adjacent.end(), room->Component::Id()) != build.adjacent.end();
    if (adjacent) {
      room->Freeze();
      room->ChangeRoomObjectState(ObjectState::Freezed);
    } else if (room != build.target.Get()) {
      room->Unload();
      room->ChangeRoomObjectState(ObjectState::Unloaded);
    } else {
      room->Load();
      room->ChangeRoomObjectState(ObjectState::Loaded);
    }
    return true;
  }
  // One frame after the last room: the spawners of the room that is current now.
  RecalculateSpawners();
  return false;
}

void RoomsController::Update() {
  uint64_t frame = engine().Time().FrameCount();
  // By index: a room's followers may change rooms while they hear their state, which appends a walk.
  for (size_t i = 0; i < _builds.size();) {
    // A walk that already had its step this frame, such as one just started, waits for the next.
    if (_builds[i].lastFrame >= frame) {
      ++i;
      continue;
    }
    if (Advance(_builds[i]))
      ++i;
    else
      _builds.erase(_builds.begin() + std::ptrdiff_t(i));
  }
}

}  // namespace gloop
