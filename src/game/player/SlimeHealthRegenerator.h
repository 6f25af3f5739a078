// The slime's passive healing: a tenth of its regeneration value every tenth of a wall-clock second.
#pragma once

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class EntityHealth;
class PlayerProperty;
class SlimeHealthController;

struct SlimeHealthRegenerator {
  SlimeHealthController* healthController = nullptr;
  Ref<EntityHealth> entityHealth;
  // Seconds between heals, and the share of regenValue each heal gives.
  float regenRate = 0.1f;
  // Health per second; follows the HitPointsRegen property.
  float regenValue = 1.0f;
  DateTime lastRegenTime;

  // Starts counting from now and follows `regen` (may be null: regenValue stays as it is).
  void Init(SlimeHealthController& controller, EntityHealth& health, PlayerProperty* regen, DateTime now);
  void Release() { _onRegenChanged.Reset(); }
  // At most one heal per call, never while dead or full, no catch-up after a pause.
  void Step(DateTime now);

 private:
  PlayerProperty* _regen = nullptr;
  Connection _onRegenChanged;
};

}  // namespace gloop
