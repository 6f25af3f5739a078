/*
 * Clamps each haptic pulse, plays it if a device is present, and records it either way in a
 * bounded list.
 */
#include "services/Haptics.h"

#include <algorithm>
#include <cmath>

namespace gloop {
namespace {
// NaN and infinities become 0, so infinity never means full strength.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void Haptics::PlayEmphasis(float amplitude, float frequency, double time) {
  HapticPulse pulse{Unit(amplitude), Unit(frequency), time};
  if (_device) _device->Rumble(pulse.amplitude, pulse.frequency);
  _recorded.push_back(pulse);
  if (_recorded.size() > kMaxRecorded) _recorded.pop_front();
  ++_played;
}

}  // namespace gloop
