// The short vibrations of the game: an enemy eaten, resources flying into the base.
#pragma once

namespace gloop {

class Engine;

// Plays only while the settings' vibration switch is on (VibrationHandler::VibrationEnabled).
struct HapticHandler {
  static constexpr float kAmplitude = 0.35f;
  static constexpr float kFrequency = 0.5f;

  static void OnEnemyDie(Engine& engine);
  static void OnResourcesAnimation(Engine& engine);
};

}  // namespace gloop
