// What the slime's controller asks of the component that owns its tentacles and picks their prey.
#pragma once

namespace gloop {

class SlimePlayerController;
class Transform;

// The tentacle owner sits beside SlimePlayerController on the slime's object; the slime finds it by
// this interface, so the slime moves and dies the same with or without tentacles.
class IPlayerTentacleController {
 public:
  virtual ~IPlayerTentacleController() = default;
  // When the slime is created: make the first tentacles and subscribe to rooms and properties.
  virtual void Init(SlimePlayerController& player) = 0;
  // Every fifth physics step: the prey search.
  virtual void LocalUpdate() = 0;
  // Rebuild the list of enemies from the rooms' active spawners.
  virtual void OnRoomChange() = 0;
  // The slime was disabled: tentacles that reach or hold let go; pulls already under way finish.
  virtual void ReleaseNotPulling() = 0;
  // The slime is going away: drop every subscription.
  virtual void Unsubscribe() = 0;
  // The tentacles' root, kept on the body's tentacle bone; null when there is none.
  virtual Transform* SpawnParrent() = 0;
};

}  // namespace gloop
