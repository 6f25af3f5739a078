// A killer's walk: stays bound to its room, picks the nearest free active enemy of the room's zones,
// follows it and gives it to its tentacle owner.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/player/tentacles/IAllieMovement.h"

namespace gloop {

class AIController;
class AllieController;
class IAllieTentacleOwner;
class NavMeshAgent;
class Room;

class NavigationAllieMove : public Component, public IAllieMovement {
  GLOOP_COMPONENT(NavigationAllieMove)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Init(AllieController& parent) override;
  void Move() override;

  AIController* CurrentAttackedEnemy() const { return _currentAttackedEnemy.Get(); }
  Room* CurrentRoom() const { return _currentRoom.Get(); }

  // The agent's stopping distance, in metres.
  float StopDistance = 5.0f;

 private:
  void Search();

  Ref<AllieController> _parrent;
  Ref<AIController> _currentAttackedEnemy;
  Ref<IAllieTentacleOwner> AITentacleController;
  Ref<Room> _currentRoom;
  Ref<NavMeshAgent> Agent;
};

}  // namespace gloop
