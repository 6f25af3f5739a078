/*
 * Heals the slime in small portions. The health controller calls Step on every physics step; Step
 * tests the controller's currentHealth and the elapsed time, then heals through EntityHealth.
 * Before Init it does nothing.
 */
#include "game/player/SlimeHealthRegenerator.h"

#include "game/health/EntityHealth.h"
#include "game/player/SlimeHealthController.h"
#include "game/progression/PlayerProperty.h"
#include "engine/Handle.h"

namespace gloop {

void SlimeHealthRegenerator::Init(SlimeHealthController& controller, EntityHealth& health, PlayerProperty* regen,
                                  DateTime now) {
  healthController = &controller;
  entityHealth = RefTo(&health);
  lastRegenTime = now;
  _regen = regen;
  _onRegenChanged.Reset();
  if (!regen) return;
  regenValue = regen->GetPropertyValue(false);
  // The handler reads the property through `_regen`, which therefore has to be stored before
  // subscribing.
  _onRegenChanged = regen->OnChanged.Subscribe([this] { regenValue = _regen->GetPropertyValue(false); });
}

void SlimeHealthRegenerator::Step(DateTime now) {
  if (!healthController) return;
  float current = healthController->currentHealth;
  // Written as a negation so that a NaN health also ends here.
  if (!(current > 0.0f && current < healthController->currentMaxHealth)) return;
  if (!(lastRegenTime.AddSeconds(regenRate) < now)) return;
  // Counting restarts from now, not from the due time: after 3 idle seconds a regenValue of 5
  // still gives a single heal of 0.5.
  lastRegenTime = now;
  if (EntityHealth* health = entityHealth.Get()) health->processIncreaseToHealth(regenRate * regenValue);
}

}  // namespace gloop
