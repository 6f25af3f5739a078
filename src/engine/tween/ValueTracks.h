// Ready tracks for plain values: numbers, vectors, colours and rotations.
#pragma once

#include "engine/tween/TweenTrack.h"

#include "engine/Callback.h"
#include "engine/Owned.h"

#include <glm/fwd.hpp>

namespace gloop {

template <class V>
using Getter = Callback<V()>;
template <class V>
using Setter = Callback<void(V)>;

// Straight blend from the start to end (end is an offset from the start when relative).
Owned<TweenTrack> MakeLerpTrack(Getter<float> get, Setter<float> set, float end);
Owned<TweenTrack> MakeLerpTrack(Getter<glm::vec2> get, Setter<glm::vec2> set, glm::vec2 end);
Owned<TweenTrack> MakeLerpTrack(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 end);
Owned<TweenTrack> MakeLerpTrack(Getter<glm::vec4> get, Setter<glm::vec4> set, glm::vec4 end);

// Shortest-arc rotation to end; relative turns by end in the value's own frame (start * end).
Owned<TweenTrack> MakeSlerpTrack(Getter<glm::quat> get, Setter<glm::quat> set, glm::quat end);

// Rotation through euler angles in degrees (x, then y, then z, as glm::quat(vec3) builds them).
// Relative: turns by exactly these angles, so (0, 360, 0) is one full spin that ends where it
// began. Absolute: each axis goes the short way (at most 180 degrees) to the given angles.
Owned<TweenTrack> MakeEulerTrack(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 endDegrees);

}  // namespace gloop
