/*
 * Plays one and the same short vibration for both game events, provided the player's vibration
 * setting allows it.
 */
#include "game/ads/HapticHandler.h"

#include "engine/Engine.h"
#include "game/settings/VibrationHandler.h"
#include "services/Haptics.h"
#include "services/OutsideServices.h"

namespace gloop {
namespace {

void Emphasis(Engine& engine) {
  if (!VibrationHandler::VibrationEnabled(engine)) return;
  // Stamped with unscaled time, which does not depend on the game's time scale.
  engine.Service<OutsideServices>().GetHaptics().PlayEmphasis(HapticHandler::kAmplitude, HapticHandler::kFrequency,
                                                             engine.Time().UnscaledTime());
}

}  // namespace

void HapticHandler::OnEnemyDie(Engine& engine) { Emphasis(engine); }
void HapticHandler::OnResourcesAnimation(Engine& engine) { Emphasis(engine); }

}  // namespace gloop
