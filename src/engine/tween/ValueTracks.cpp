/*
 * Turns eased progress into values for a setter: blended numbers and vectors, quaternions along an
 * arc, or rotations built from euler angles. Begin reads the getter and fixes the start, so it
 * must run before Apply. Apply then works from that start and not from the value last set, which
 * lets a caller jump to another point in time. Cycles above 0 carry the motion on from where the
 * loop before ended.
 */
#include "engine/tween/ValueTracks.h"

#include <cmath>
#include <utility>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gloop {
namespace {

// a*(1-e) + b*e rather than a + (b-a)*e: exact at both ends, so a finished tween hands over the
// end value bit for bit.
template <class V>
V Blend(const V& a, const V& b, float e) {
  if (e == 0.0f) return a;
  if (e == 1.0f) return b;
  // The progress is not clamped, so an overshooting ease runs past the end: from 10 to 20 at 1.1
  // gives -1 + 22 = 21.
  return a * (1.0f - e) + b * e;
}

template <class V>
class LerpTrack final : public TweenTrack {
 public:
  LerpTrack(Getter<V> get, Setter<V> set, V end) : _get(std::move(get)), _set(std::move(set)), _target(end) {}

  void Begin(const TrackStart& start) override {
    _start = _get();
    // With a start of 20 and a target of 5, a relative track ends at 25 and an absolute one at 5.
    _end = start.relative ? _start + _target : _target;
  }

  void Apply(float eased, int64_t cycle) override {
    if (cycle == 0) {
      _set(Blend(_start, _end, eased));
      return;
    }
    // Each loop already played shifts both ends by one whole span: going from 10 to 15 in cycle 2,
    // the step is 10 and the loop runs from 20 to 25.
    V step = (_end - _start) * static_cast<float>(cycle);
    _set(Blend(_start + step, _end + step, eased));
  }

 private:
  Getter<V> _get;
  Setter<V> _set;
  V _target;
  V _start{};
  V _end{};
};

class SlerpTrack final : public TweenTrack {
 public:
  SlerpTrack(Getter<glm::quat> get, Setter<glm::quat> set, glm::quat end)
      : _get(std::move(get)), _set(std::move(set)), _target(end) {}

  void Begin(const TrackStart& start) override {
    _start = _get();
    _end = start.relative ? _start * _target : _target;
    // The turn from start to end in the start's own frame, so that start * step gives end. The
    // conjugate is the inverse only for a unit quaternion, so the getter has to return a
    // normalized rotation.
    _step = glm::conjugate(_start) * _end;
    // _cycleBase is the start advanced by _cycle steps; Apply relies on the two changing together,
    // so a new start resets both.
    _cycleBase = _start;
    _cycle = 0;
  }

  void Apply(float eased, int64_t cycle) override {
    if (cycle == 0) {
      _set(Rotation(_start, _end, eased));
      return;
    }
    // Incremental spins step one loop at a time; only a jump (a sequence rewinding) rebuilds.
    if (cycle != _cycle) {
      if (cycle != _cycle + 1) {
        _cycleBase = _start;
        // Stops one step short because the shared line below adds the last one: a jump to cycle 4
        // multiplies three times here and once there.
        for (int64_t i = 0; i < cycle - 1; ++i) _cycleBase = _cycleBase * _step;
      }
      // Normalizing at each step keeps rounding errors from building up over many loops.
      _cycleBase = glm::normalize(_cycleBase * _step);
      _cycle = cycle;
    }
    _set(Rotation(_cycleBase, _cycleBase * _step, eased));
  }

 private:
  // The ends are returned as given because slerp may negate one input to take the short way, which
  // would hand over the same rotation with its signs flipped.
  static glm::quat Rotation(const glm::quat& a, const glm::quat& b, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    return glm::slerp(a, b, e);
  }

  Getter<glm::quat> _get;
  Setter<glm::quat> _set;
  glm::quat _target;
  glm::quat _start{1, 0, 0, 0};
  glm::quat _end{1, 0, 0, 0};
  glm::quat _step{1, 0, 0, 0};
  glm::quat _cycleBase{1, 0, 0, 0};
  int64_t _cycle = 0;
};

float WrapDegrees(float a) {
  // Folds an angle into -180 up to, but not including, 180. fmod keeps the sign of its input, so a
  // negative remainder needs one more turn: -190 gives -10, then 350, then 170.
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a - 180.0f;
}

class EulerTrack final : public TweenTrack {
 public:
  EulerTrack(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 endDegrees)
      : _get(std::move(get)), _set(std::move(set)), _target(endDegrees) {}

  void Begin(const TrackStart& start) override {
    _relative = start.relative;
    _startRotation = _get();
    // A relative turn is multiplied onto the start rotation, so it needs no start angles.
    if (_relative) return;
    glm::vec3 from = glm::degrees(glm::eulerAngles(_startRotation));
    // Moves each start angle by whole turns until it lies within 180 degrees of the target. From
    // -170 to 170 the difference of -340 wraps to 20, so the start becomes 190 and the axis turns
    // 20 degrees instead of 340.
    for (int i = 0; i < 3; ++i) from[i] = _target[i] + WrapDegrees(from[i] - _target[i]);
    _startAngles = from;
  }

  void Apply(float eased, int64_t cycle) override {
    // Loops played and current progress form one running count: cycle 2 at 0.5 is 2.5 times the
    // full turn.
    float turns = static_cast<float>(cycle) + eased;
    if (_relative) {
      glm::vec3 angles = _target * turns;
      // Whole turns add nothing: at a loop's end drop them, so a 360 spin ends on the start exactly.
      if (eased == 1.0f || eased == 0.0f)
        for (int i = 0; i < 3; ++i) angles[i] = std::fmod(angles[i], 360.0f);
      _set(eased == 0.0f && cycle == 0 ? _startRotation : _startRotation * glm::quat(glm::radians(angles)));
      return;
    }
    if (eased == 0.0f && cycle == 0) {
      _set(_startRotation);
      return;
    }
    glm::vec3 span = _target - _startAngles;
    // The first loop ends on the target itself, since start plus span can differ from it by
    // rounding.
    glm::vec3 angles = eased == 1.0f && cycle == 0 ? _target : _startAngles + span * turns;
    _set(glm::quat(glm::radians(angles)));
  }

 private:
  Getter<glm::quat> _get;
  Setter<glm::quat> _set;
  glm::vec3 _target;
  bool _relative = false;
  glm::quat _startRotation{1, 0, 0, 0};
  glm::vec3 _startAngles{0.0f};
};

}  // namespace

Owned<TweenTrack> MakeLerpTrack(Getter<float> get, Setter<float> set, float end) {
  return MakeOwned<LerpTrack<float>>(std::move(get), std::move(set), end);
}
Owned<TweenTrack> MakeLerpTrack(Getter<glm::vec2> get, Setter<glm::vec2> set, glm::vec2 end) {
  return MakeOwned<LerpTrack<glm::vec2>>(std::move(get), std::move(set), end);
}
Owned<TweenTrack> MakeLerpTrack(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 end) {
  return MakeOwned<LerpTrack<glm::vec3>>(std::move(get), std::move(set), end);
}
Owned<TweenTrack> MakeLerpTrack(Getter<glm::vec4> get, Setter<glm::vec4> set, glm::vec4 end) {
  return MakeOwned<LerpTrack<glm::vec4>>(std::move(get), std::move(set), end);
}
Owned<TweenTrack> MakeSlerpTrack(Getter<glm::quat> get, Setter<glm::quat> set, glm::quat end) {
  return MakeOwned<SlerpTrack>(std::move(get), std::move(set), end);
}
Owned<TweenTrack> MakeEulerTrack(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 endDegrees) {
  return MakeOwned<EulerTrack>(std::move(get), std::move(set), endDegrees);
}

}  // namespace gloop
