// Game time as the loop advances it: scaled game time, real time, frame and fixed-step deltas.
#pragma once

#include <cstdint>

#include "engine/DateTime.h"
#include "engine/WallClock.h"

namespace gloop {

class Engine;

// Inside a fixed step, Time() is the time of that step and DeltaTime() the fixed step, as behaviours
// that move on the step expect.
class Clock {
 public:
  float Time() const { return float(TimeAsDouble()); }
  double TimeAsDouble() const { return _inFixedStep ? _fixedTime : _gameTime; }
  float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  double UnscaledTime() const { return _realTime; }
  double RealtimeSinceStartup() const { return _realTime; }
  float FixedDeltaTime() const { return _fixedDeltaTime; }
  double FixedTime() const { return _fixedTime; }
  uint64_t FrameCount() const { return _frameCount; }
  uint64_t FixedStepCount() const { return _fixedStepCount; }
  bool InFixedStep() const { return _inFixedStep; }

  // Wall-clock time: the OS in interactive runs, a virtual clock that moves exactly with simulated
  // time in headless and test runs. Everything measured in wall-clock time reads it here.
  DateTime UtcNow() const { return _wall->UtcNow(); }
  DateTime Now() const { return _wall->LocalNow(); }
  const WallClock& Wall() const { return *_wall; }

  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

 private:
  friend class Engine;
  double _gameTime = 0.0;
  double _realTime = 0.0;
  double _fixedTime = 0.0;
  float _deltaTime = 0.0f;
  float _unscaledDeltaTime = 0.0f;
  float _fixedDeltaTime = 0.02f;
  float _timeScale = 1.0f;
  uint64_t _frameCount = 0;
  uint64_t _fixedStepCount = 0;
  bool _inFixedStep = false;
  const WallClock* _wall = nullptr;
};

}  // namespace gloop
