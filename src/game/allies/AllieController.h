// An ally's heart: hands itself to the ally's movement when it starts, then lets it move every fifth frame.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/player/tentacles/ITentacleAlly.h"
#include "game/progression/PlayerProperty.h"

namespace gloop {

class IAllieMovement;
class Room;

class AllieController : public Component, public ITentacleAlly {
  GLOOP_COMPONENT(AllieController)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  IAllieMovement* AllieMovement() const { return _allieMovement.Get(); }

  // The killer's tentacle damage; its tentacle owner reads it.
  AssetRef<PlayerProperty> Damage;
  PlayerProperty* GetDamageProperty() override { return Damage.Get(); }
  // Given by the ally spawner before the ally starts.
  Ref<Room> CurrentRoom;
  // Frames since the last move.
  int32_t i = 0;

 private:
  Ref<IAllieMovement> _allieMovement;
};

}  // namespace gloop
