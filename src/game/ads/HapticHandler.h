// The short vibrations of the game: an enemy eaten, resources flying into the base.
#pragma once

namespace gloop {

class Engine;

// The game-wide vibration switch of the settings (true until the settings panel restores the stored
// choice). Kept per run; the settings window writes it.
struct VibrationHandlerState {
  bool _vibrationEnable = true;
};

struct HapticHandler {
  static constexpr float kAmplitude = 0.35f;
  static constexpr float kFrequency = 0.5f;

  static void OnEnemyDie(Engine& engine);
  static void OnResourcesAnimation(Engine& engine);
};

}  // namespace gloop
