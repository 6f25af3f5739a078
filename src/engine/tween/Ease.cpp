/*
 * Turns a tween's linear progress into shaped progress with closed-form curves that keep no state,
 * so the same input gives the same output. Evaluate settles both ends before its switch, which
 * leaves the formulas only values strictly between 0 and 1. The in-out curves other than InOutSine
 * are two half-curves that meet at t = 0.5. EaseName is a separate table over the same enum, so a
 * new curve needs a case in both switches.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace gloop {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;            // overshoot of the back curves, about 10%
constexpr float kBackInOut = kBack * 1.525f;  // same overshoot when each half is squeezed
// Applied to 10t: a swing repeats each time 10t grows by 3, so every 0.3 of the progress.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas that meet at height 1. n is d squared, so the first piece reaches 1 just as t
// gets to 1 / d; each later one is centred in its own span and lifted to touch 1 at both edges.
// For t = 0.5 the second piece applies: 0.5 - 0.5455 = -0.0455, giving 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  // The elastic curves rely on this: at t = 1 the OutElastic formula alone gives about 1.0005,
  // because a trace of the swing is left.
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2.0f * t * t;
      // u falls from 1 at the midpoint to 0 at the end. At t = 0.75 it is 0.5, so the result is 1
      // - 0.125 = 0.875.
      float u = -2.0f * t + 2.0f;
      return 1.0f - u * u / 2.0f;
    }
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * u / 2.0f;
    }
    // Negative until t is about 0.63, lowest near t = 0.42 at about -0.1.
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      }
      float u = 2.0f * t - 2.0f;
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic: {
      float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
      if (t < 0.5f) return -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f;
      return std::exp2(-20.0f * t + 10.0f) * s / 2.0f + 1.0f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
      // OutBounce(0.5)) / 2, about 0.117.
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enum, which then acts as Linear.
  return t;
}

const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InElastic: return "InElastic";
    case Ease::OutElastic: return "OutElastic";
    case Ease::InOutElastic: return "InOutElastic";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
  }
  return "?";
}

}  // namespace gloop
