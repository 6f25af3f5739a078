// What a tween drives: the value behind a getter and a setter, shaped by eased progress.
#pragma once

#include <cstdint>

namespace gloop {

class TweenRandom;

struct TrackStart {
  bool relative = false;  // the end given to the track is an offset from the start value
  TweenRandom* random = nullptr;
};

// The engine's value kinds come with ready tracks (ValueTracks.h, Punch.h, Shake.h); a new kind of
// value (a path, a text counter) only needs a track, and TweenManager::Play runs it with every
// tween option.
class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Once per tween, when it first passes its delay: read the start value here, not earlier, so a
  // tween queued behind others starts from where they left the value.
  virtual void Begin(const TrackStart& start) = 0;
  // eased is 0 at the start of a loop and exactly 1 at its end (back and elastic eases overshoot
  // between). cycle counts loops already played and is non-zero only for incremental loops.
  // A track must hand the setter its exact end value when eased is 1 and cycle is 0.
  virtual void Apply(float eased, int64_t cycle) = 0;
};

}  // namespace gloop
