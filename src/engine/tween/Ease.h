// Easing curves: how a tween's progress is shaped between its start (0) and its end (1).
#pragma once

namespace gloop {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// t is clamped to [0, 1]; the result is exactly 0 at t <= 0 and exactly 1 at t >= 1 for every
// curve, so a finished tween lands on its end value. Back and elastic curves leave [0, 1] between.
float Evaluate(Ease ease, float t);

const char* EaseName(Ease ease);

}  // namespace gloop
