// What a tentacle needs of its owner: the slime's tentacle controller or an allied killer's.
#pragma once

#include <cstdint>

#include "engine/Event.h"

namespace gloop {

class GameObject;
class SlimeSoundController;
class SlimeTentacleIK;
class Transform;

// Implemented by components, so a tentacle holds its owner by reference and outlives it safely.
class ITentacleController {
 public:
  virtual ~ITentacleController() = default;

  // Units per second the follow point travels toward the prey.
  virtual float GetFollowSpeed() = 0;
  // How close the follow point must come to the prey's body centre before it can grab.
  virtual float GetGrabRange() = 0;
  // Dissolve units per second while the tentacle materialises.
  virtual float GetDissolveSpeed() = 0;
  // Beyond it, measured from the tentacle's root, the prey escapes.
  virtual float GetCatchRadius() = 0;
  // Seconds between hits while holding.
  virtual float GetAttackRate() = 0;
  // Damage per second of holding.
  virtual float GetDamage() = 0;
  // The crit-chance upgrade value; a tenth of it is compared with a draw from 0 to 100.
  virtual int32_t GetCritChance() = 0;
  virtual int32_t GetGroupAttackCount() = 0;
  virtual int32_t GetFreeTentaclesCount() = 0;
  virtual SlimeTentacleIK* GetGroupEmpoweredTentacle() = 0;
  virtual void SetGroupEmpoweredTentacle(SlimeTentacleIK* tentacle) = 0;
  // Raised when one of the owner's tentacles starts reaching or finishes retracting.
  virtual Event<>& OnActiveTentacleChanged() = 0;
  virtual void InvokeActiveTentacleChanged() = 0;
  // Seconds from the end of the grab to the mouth.
  virtual float GetPullTime() = 0;
  // Where pulled prey ends; null when the owner has none.
  virtual Transform* GetMouthTransform() = 0;
  virtual void TryOpenMouth() = 0;
  virtual void TryCloseMouth() = 0;
  // True for the slime: the kill pays into the cargo; an ally's kill goes to the inventory.
  virtual bool GetIsPlayer() = 0;
  virtual void PlayKillParticles() = 0;
  virtual SlimeSoundController* GetSoundController() = 0;
  // Named as the sender of the tentacle's damage.
  virtual GameObject* GetOwnerObject() = 0;
};

}  // namespace gloop
