/*
 * Jitters a value around its start by walking through offsets drawn in advance. Begin reads the
 * start and fills the list of points; Apply only blends neighbouring points, so it uses no random
 * numbers and accepts progress in any order. Begin has to run first, because Apply needs the
 * points. Overloads of RandomDirection and Tilt let one track class serve both 2D and 3D.
 */
#include "engine/tween/Shake.h"

#include "engine/Log.h"
#include "engine/tween/TweenRandom.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>
#include <vector>
#include <glm/glm.hpp>

namespace gloop {
namespace {

constexpr float kTwoPi = 6.28318530717959f;

ShakeDef Checked(ShakeDef def) {
  if (def.vibrato < 1) {
    Log::Warning("tween shake: vibrato " + std::to_string(def.vibrato) + " raised to 1");
    def.vibrato = 1;
  }
  if (!(def.randomness >= 0.0f && def.randomness <= 180.0f)) {
    Log::Warning("tween shake: randomness " + std::to_string(def.randomness) + " kept to 0..180");
    def.randomness = std::isnan(def.randomness) ? 90.0f : std::clamp(def.randomness, 0.0f, 180.0f);
  }
  return def;
}

glm::vec2 RandomDirection(TweenRandom& r, glm::vec2) {
  float a = r.Range(0.0f, kTwoPi);
  return {std::cos(a), std::sin(a)};
}

// A uniform height z with a uniform angle spreads directions evenly over the sphere.
glm::vec3 RandomDirection(TweenRandom& r, glm::vec3) {
  float z = r.Range(-1.0f, 1.0f);
  float a = r.Range(0.0f, kTwoPi);
  float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {s * std::cos(a), s * std::sin(a), z};
}

glm::vec2 Tilt(TweenRandom&, glm::vec2 d, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {d.x * c - d.y * s, d.x * s + d.y * c};
}

// Tilts about a random axis across d, so a 3D shake wanders over the whole sphere.
glm::vec3 Tilt(TweenRandom& r, glm::vec3 d, float radians) {
  glm::vec3 axis{0.0f};
  // The cross product vanishes when the random direction is nearly parallel to d, and normalising
  // it would then divide by almost zero, hence the retries.
  for (int tries = 0; tries < 4 && glm::dot(axis, axis) < 1e-6f; ++tries) axis = glm::cross(d, RandomDirection(r, d));
  // Falls back to a coordinate axis that is not close to parallel with d.
  if (glm::dot(axis, axis) < 1e-6f) axis = std::abs(d.x) < 0.9f ? glm::cross(d, {1, 0, 0}) : glm::cross(d, {0, 1, 0});
  return glm::angleAxis(radians, glm::normalize(axis)) * d;
}

template <class V>
class ShakeTrack final : public TweenTrack {
 public:
  ShakeTrack(Getter<V> get, Setter<V> set, V strength, ShakeDef def)
      : _get(std::move(get)), _set(std::move(set)), _strength(glm::abs(strength)), _def(Checked(def)) {}

  // The path is fixed here, so restart loops and rewinding sequences replay the same shake.
  void Begin(const TrackStart& start) override {
    _start = _get();
    TweenRandom fallback(1);
    // Without a generator the seed is fixed, so such shakes draw from the same sequence.
    TweenRandom& random = start.random ? *start.random : fallback;
    const int n = _def.vibrato;
    const float tilt = glm::radians(_def.randomness);
    _points.assign(static_cast<size_t>(n) + 2, V(0.0f));  // rests at the start on both ends
    V direction = RandomDirection(random, V(0.0f));
    for (int i = 1; i <= n; ++i) {
      // Turns back, then tilts to either side; randomness 0 gives a straight line to and fro.
      if (i > 1) direction = Tilt(random, -direction, random.Range(-tilt, tilt));
      // With vibrato 10 the first jump has factor 1 and the tenth 0.1.
      float fade = _def.fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(n) : 1.0f;
      float length = _def.mode == ShakeMode::Full ? random.Next01() : 1.0f;
      // Unit direction scaled per axis keeps each axis inside its strength.
      _points[static_cast<size_t>(i)] = glm::clamp(direction, V(-1.0f), V(1.0f)) * _strength * (fade * length);
    }
  }

  void Apply(float eased, int64_t) override {
    if (eased <= 0.0f || eased >= 1.0f) {
      _set(_start);
      return;
    }
    // Vibrato 10 makes 12 points and 11 segments, so eased 0.5 gives s = 5.5, halfway between
    // points 5 and 6.
    float s = eased * static_cast<float>(_points.size() - 1);
    // Keeps i + 1 inside the list if s rounds up to the last index.
    size_t i = std::min(static_cast<size_t>(s), _points.size() - 2);
    float f = s - static_cast<float>(i);
    V value = _start + _points[i] * (1.0f - f) + _points[i + 1] * f;
    // Rounds the final value, not the offset; the two ends write the start unrounded.
    _set(_def.snapping ? glm::round(value) : value);
  }

 private:
  Getter<V> _get;
  Setter<V> _set;
  V _strength;
  ShakeDef _def;
  V _start{};
  std::vector<V> _points;
};

}  // namespace

Owned<TweenTrack> MakeShakeTrack(Getter<glm::vec2> get, Setter<glm::vec2> set, glm::vec2 strength,
                                           ShakeDef def) {
  return MakeOwned<ShakeTrack<glm::vec2>>(std::move(get), std::move(set), strength, def);
}
Owned<TweenTrack> MakeShakeTrack(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 strength,
                                           ShakeDef def) {
  return MakeOwned<ShakeTrack<glm::vec3>>(std::move(get), std::move(set), strength, def);
}

}  // namespace gloop
