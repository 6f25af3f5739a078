/*
 * Swings a value out along a punch vector and back with a decaying sine. Begin saves the start
 * once, and Apply writes that start plus the punch scaled by PunchWave, so no error builds up from
 * frame to frame. Begin must run before Apply, which has no real start until then.
 */
#include "engine/tween/Punch.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gloop {
namespace {

constexpr float kTwoPi = 6.28318530717959f;

PunchDef Checked(PunchDef def) {
  if (def.vibrato < 1) {
    Log::Warning("tween punch: vibrato " + std::to_string(def.vibrato) + " raised to 1");
    def.vibrato = 1;
  }
  // The negated range test also lets NaN in, which clamp could not repair; it becomes 1.
  if (!(def.elasticity >= 0.0f && def.elasticity <= 1.0f)) {
    Log::Warning("tween punch: elasticity " + std::to_string(def.elasticity) + " kept to 0..1");
    def.elasticity = std::isnan(def.elasticity) ? 1.0f : std::clamp(def.elasticity, 0.0f, 1.0f);
  }
  return def;
}

template <class V>
class PunchTrack final : public TweenTrack {
 public:
  PunchTrack(Getter<V> get, Setter<V> set, V punch, PunchDef def)
      : _get(std::move(get)), _set(std::move(set)), _punch(punch), _def(Checked(def)) {}

  // A punch is an offset by nature, so relative changes nothing.
  void Begin(const TrackStart&) override { _start = _get(); }

  // Incremental loops make no sense for a wobble around one point: every loop is the same.
  void Apply(float eased, int64_t) override {
    // An ease that overshoots lands here too, and the value rests on its start meanwhile.
    if (eased <= 0.0f || eased >= 1.0f) {
      _set(_start);
      return;
    }
    _set(_start + _punch * PunchWave(eased, _def.vibrato, _def.elasticity));
  }

 private:
  Getter<V> _get;
  Setter<V> _set;
  V _punch;
  PunchDef _def;
  V _start{};
};

}  // namespace

float PunchWave(float t, int vibrato, float elasticity) {
  if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
  // With vibrato 1, t = 0.25 gives 1 * 0.75 = 0.75, and t = 0.75 gives -0.25, which an elasticity
  // of 0.5 cuts to -0.125.
  float wave = std::sin(kTwoPi * static_cast<float>(std::max(vibrato, 1)) * t) * (1.0f - t);
  return wave < 0.0f ? wave * elasticity : wave;
}

Owned<TweenTrack> MakePunchTrack(Getter<float> get, Setter<float> set, float punch, PunchDef def) {
  return MakeOwned<PunchTrack<float>>(std::move(get), std::move(set), punch, def);
}
Owned<TweenTrack> MakePunchTrack(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 punch,
                                           PunchDef def) {
  return MakeOwned<PunchTrack<glm::vec3>>(std::move(get), std::move(set), punch, def);
}

}  // namespace gloop
