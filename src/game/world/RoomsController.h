// Knows every room and the current one; rebuilds the map one room per frame as the slime walks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class IEnemySpawner;
class Room;

class RoomsController : public Component {
  GLOOP_COMPONENT(RoomsController)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Update() override;

  // The new room is current at once and its build's first room is done before this returns;
  // OnBuildCompleted follows straight away, while the rest of the build still waits for later frames.
  void ChangeCurrentRoom(Room& room);
  // Every room loaded, in list order, with its listed objects.
  void BuildFullMap();
  // The adjacent rooms' spawners (adjacency order), then the current room's own.
  void RecalculateSpawners();

  std::vector<Room*> GetRooms() const;
  Room* GetCurrentRoom() const { return _currentRoom.Get(); }
  const std::vector<Ref<IEnemySpawner>>& GetActiveSpawners() const { return currentSpawners; }
  // The room with this Id, first in list order; null when none has it.
  Room* FindRoom(int32_t id) const;
  // Builds still walking the room list.
  size_t PendingBuilds() const { return _builds.size(); }

  // The new current room, raised right after its build started.
  Event<Room&> OnBuildCompleted;

 private:
  // One walk over the room list for the room that was current when it began. It moves one room per
  // frame; a later room change starts another walk beside it rather than stopping this one.
  struct MapBuild {
    Ref<Room> target;
    std::vector<ComponentId> adjacent;  // taken once, at the start
    size_t next = 0;
    uint64_t lastFrame = 0;
  };
  // Does the walk's next room (or, past the end, the spawner list). False once the walk is over.
  bool Advance(MapBuild& build);

  std::vector<Ref<Room>> _rooms;
  ObjectRef _playerSlimeRegistrator;  // authored, never read
  Ref<Room> _currentRoom;
  std::vector<Ref<IEnemySpawner>> currentSpawners;
  std::vector<MapBuild> _builds;
};

}  // namespace gloop
