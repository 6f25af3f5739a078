// One tween's settings and run state, as TweenManager keeps it (not for use outside the manager).
#pragma once

#include "engine/Callback.h"
#include "engine/Handle.h"
#include "engine/Owned.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTrack.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace gloop {

// Any position before a timeline's 0. A child left here is waiting (or rewound) and holds its
// start value; a sequence rewound here fires its callbacks at 0 again on the way forward.
inline constexpr double kBeforeStart = -1.0;

// A sequence's timeline holds child tweens and callbacks; a callback has a null tween.
struct SequenceEntry {
  TweenId tween;
  Callback<void()> callback;
  double at = 0.0;   // seconds from the sequence's start
  double end = 0.0;  // at + the child's length, stored once so the last frame compares exactly
  bool passed = false;  // callbacks: the sequence last crossed it going forwards
};

struct Tween {
  // Settings.
  double delay = 0.0;
  double duration = 0.0;  // one loop; a sequence's is its timeline length
  int loops = 1;          // -1 endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool relative = false;
  bool ignoreTimeScale = false;
  uint64_t owner = 0;
  Callback<void()> onStart, onUpdate, onComplete;
  uint32_t callbackEdits = 0;  // lets a running callback notice it was replaced
  Owned<TweenTrack> track;  // null for delayed calls and sequences

  // Sequence timeline, kept sorted by `at` (ties in the order added).
  bool isSequence = false;
  std::vector<SequenceEntry> entries;
  double lastAppendAt = 0.0;  // where Join places

  TweenId self, parent;
  uint64_t serial = 0;  // creation order

  // Run state.
  double clock = 0.0;  // time fed by Update (top level only)
  double lastPos = kBeforeStart;
  int64_t lastLoop = 0;  // sequences: where their children were last moved to
  double lastLocal = kBeforeStart;
  bool started = false;
  bool finished = false;
  bool dead = false;

  double Length() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : delay + duration * loops;
  }
  bool Touched() const { return lastPos != kBeforeStart || clock != 0.0; }
};

}  // namespace gloop
