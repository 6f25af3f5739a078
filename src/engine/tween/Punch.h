// Punches: a value kicked towards an offset that wobbles back and settles exactly on its start.
#pragma once

#include "engine/tween/TweenTrack.h"
#include "engine/tween/ValueTracks.h"

#include <glm/fwd.hpp>

namespace gloop {

struct PunchDef {
  int vibrato = 10;         // oscillations over the whole punch; at least 1
  float elasticity = 1.0f;  // 0..1: how far each swing goes back past the start, 0 never crosses it
};

// The punch's offset at progress t (0..1) as a fraction of the punch vector: within [-1, 1],
// decaying to exactly 0 at t = 1. It heads towards the punch first.
float PunchWave(float t, int vibrato, float elasticity);

Owned<TweenTrack> MakePunchTrack(Getter<float> get, Setter<float> set, float punch, PunchDef def);
Owned<TweenTrack> MakePunchTrack(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 punch, PunchDef def);

}  // namespace gloop
