// The slime's room registrator: puts the slime back in the room of the last run, saves every room
// change, and takes the slime to the base after death.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class Room;
class RoomsController;

class PlayerSlimeRegistrator : public Component {
  GLOOP_COMPONENT(PlayerSlimeRegistrator)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override { _onBuildCompleted.Reset(); }

  // The saved room (or room Id 1 when none is saved or it is gone) becomes current, with the slime on
  // its spawn point.
  void LoadLastPosition();
  // The room that holds basePosition becomes current, with the slime on basePosition.
  void LoadBasePosition();

  // A point inside the base room.
  glm::vec3 basePosition{0.0f};
  std::string lastPositionStoreID = "playerRoomSaveID";
  int32_t defaultSceneID = 1;

 private:
  RoomsController* Controller() const;
  // Places the slime without it sweeping through the rooms in between.
  void MoveSlime(const glm::vec3& position);
  Room* RoomAt(const glm::vec3& point) const;

  Connection _onBuildCompleted;
};

}  // namespace gloop
