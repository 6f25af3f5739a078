// Shakes: a value jittered around its start with a fading strength, ending exactly on the start.
#pragma once

#include "engine/tween/TweenTrack.h"
#include "engine/tween/ValueTracks.h"

#include <glm/fwd.hpp>

namespace gloop {

enum class ShakeMode {
  Full,      // each jump has a random length up to the (faded) strength
  Harmonic,  // every jump has the full (faded) strength: an even back-and-forth
};

struct ShakeDef {
  int vibrato = 10;           // jumps over the whole shake; at least 1
  float randomness = 90.0f;   // degrees 0..180 a jump may tilt away from straight back
  bool snapping = false;      // round the value to whole units (pixel-exact UI)
  bool fadeOut = true;        // strength falls towards 0 over the shake
  ShakeMode mode = ShakeMode::Full;
};

// Strength is per axis: the offset never leaves [-strength, strength] on any axis. The jumps are
// drawn from the manager's seeded random numbers when the shake starts.
Owned<TweenTrack> MakeShakeTrack(Getter<glm::vec2> get, Setter<glm::vec2> set, glm::vec2 strength, ShakeDef def);
Owned<TweenTrack> MakeShakeTrack(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 strength, ShakeDef def);

}  // namespace gloop
