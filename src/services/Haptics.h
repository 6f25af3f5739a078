// Short vibrations: the emphasis pulse the game plays on kills and deliveries.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

namespace gloop {

struct HapticPulse {
  float amplitude = 0.0f;  // 0 to 1
  float frequency = 0.0f;  // 0 to 1, low to high
  double time = 0.0;       // unscaled run time when it played
};

// What actually shakes: a game controller's rumble on a desktop. Headless runs have none.
class RumbleDevice {
 public:
  virtual ~RumbleDevice() = default;
  virtual void Rumble(float amplitude, float frequency) = 0;
};

// Plays pulses on the device when there is one and records every pulse, so headless runs and tests
// can see what a player would have felt.
class Haptics {
 public:
  static constexpr size_t kMaxRecorded = 1000;

  void SetDevice(std::unique_ptr<RumbleDevice> device) { _device = std::move(device); }
  bool HasDevice() const { return _device != nullptr; }

  // Amplitude and frequency are clamped to 0..1 (a bad number counts as 0).
  void PlayEmphasis(float amplitude, float frequency, double time);

  const std::deque<HapticPulse>& Recorded() const { return _recorded; }
  size_t PlayedCount() const { return _played; }

 private:
  std::unique_ptr<RumbleDevice> _device;
  std::deque<HapticPulse> _recorded;
  size_t _played = 0;
};

}  // namespace gloop
