// Owns and advances every value animation of a run: tweens, punches, shakes, sequences, delayed calls.
#pragma once

#include "engine/Callback.h"
#include "engine/Handle.h"
#include "engine/Owned.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Punch.h"
#include "engine/tween/Shake.h"
#include "engine/tween/TweenRandom.h"
#include "engine/tween/TweenRef.h"
#include "engine/tween/ValueTracks.h"

#include <cstdint>
#include <glm/fwd.hpp>
#include <vector>

namespace gloop {

struct Tween;
class TweenTrack;

// A tween knows no scene object: it reads its start through a getter when it begins (after its
// delay) and writes through a setter. An owner key groups everything animating one target, so the
// target's death can kill them all at once (KillOwner) before a setter touches freed memory.
//
// Update order: tweens advance in creation order, so of two tweens on one value the newer wins.
// A tween created during Update first moves on the next Update. Killing during Update (from any
// callback or setter, the tween's own included) is safe: the dead stop at once and are freed
// after Update.
class TweenManager {
 public:
  explicit TweenManager(uint32_t seed = 1);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // dt is game time (time scale applied), unscaledDt real time for tweens that ignore the scale.
  void Update(float dt, float unscaledDt);

  TweenRef To(Getter<float> get, Setter<float> set, float end, float duration);
  TweenRef To(Getter<glm::vec2> get, Setter<glm::vec2> set, glm::vec2 end, float duration);
  TweenRef To(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 end, float duration);
  TweenRef To(Getter<glm::vec4> get, Setter<glm::vec4> set, glm::vec4 end, float duration);
  TweenRef To(Getter<glm::quat> get, Setter<glm::quat> set, glm::quat end, float duration);
  // Fades only a colour's alpha; its colour is read again each frame, so a colour tween may run too.
  TweenRef ToAlpha(Getter<glm::vec4> get, Setter<glm::vec4> set, float endAlpha, float duration);
  // Rotates through euler angles in degrees; with SetRelative, (0, 360, 0) is one full spin.
  TweenRef RotateEuler(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 endDegrees, float duration);

  // Punches and shakes default to Linear: their curve already fades out, an ease would rush it.
  TweenRef Punch(Getter<float> get, Setter<float> set, float punch, float duration, PunchDef def = {});
  TweenRef Punch(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 punch, float duration, PunchDef def = {});
  TweenRef Shake(Getter<glm::vec2> get, Setter<glm::vec2> set, float duration, glm::vec2 strength, ShakeDef def = {});
  TweenRef Shake(Getter<glm::vec2> get, Setter<glm::vec2> set, float duration, float strength, ShakeDef def = {});
  TweenRef Shake(Getter<glm::vec3> get, Setter<glm::vec3> set, float duration, glm::vec3 strength, ShakeDef def = {});
  TweenRef Shake(Getter<glm::vec3> get, Setter<glm::vec3> set, float duration, float strength, ShakeDef def = {});

  // Runs any track with every tween option.
  TweenRef Play(Owned<TweenTrack> track, float duration, Ease ease = Ease::OutQuad);

  // A tween with no value: fn runs once `seconds` have passed (on completion).
  TweenRef DelayedCall(float seconds, Callback<void()> fn);

  // An empty sequence, Linear by default so its children keep their own timing. Its ease, loops
  // and delay apply to the whole timeline. A callback on it fires each time the sequence's time
  // crosses it, backwards too (yoyo), once where a yoyo turns on top of it; a child's own
  // callbacks fire as the sequence plays it, again on every loop.
  SequenceRef Sequence();

  // Options. Delay, loops and relative are read when a tween starts: set them before its first
  // Update, and before adding it to a sequence. Calls on a dead id do nothing.
  void SetEase(TweenId id, Ease ease);
  void SetDelay(TweenId id, float seconds);
  void SetLoops(TweenId id, int count, LoopType type = LoopType::Restart);
  void SetRelative(TweenId id, bool relative = true);
  void SetIgnoreTimeScale(TweenId id, bool ignore = true);
  void SetOwner(TweenId id, uint64_t key);
  void SetOwner(TweenId id, const void* key);
  void OnStart(TweenId id, Callback<void()> fn);
  void OnUpdate(TweenId id, Callback<void()> fn);
  // Once, when the last loop ends or on Kill(id, true) / Complete; never on a plain kill.
  void OnComplete(TweenId id, Callback<void()> fn);

  // Sequence building; refused with a warning once the sequence has started or sits in another
  // sequence (build inner sequences first), and for children that already ran, loop endlessly or
  // belong elsewhere. A child is moved only by its sequence from then on.
  bool Append(TweenId sequence, TweenId tween);
  bool Join(TweenId sequence, TweenId tween);  // starts with the last appended or joined one
  bool Insert(TweenId sequence, float at, TweenId tween);
  bool AppendInterval(TweenId sequence, float seconds);
  bool PrependInterval(TweenId sequence, float seconds);  // shifts everything placed so far
  bool AppendCallback(TweenId sequence, Callback<void()> fn);
  bool InsertCallback(TweenId sequence, float at, Callback<void()> fn);

  // complete = true first jumps to the end value (an endless tween ends its current loop) and
  // calls OnComplete. Killing a sequence kills its children; killing a child leaves a gap.
  bool Kill(TweenId id, bool complete = false);
  bool Complete(TweenId id) { return Kill(id, true); }
  // Owner key 0 means "no owner" and matches nothing. Returns how many tweens were killed.
  int KillOwner(uint64_t key, bool complete = false);
  int KillOwner(const void* key, bool complete = false);
  void KillAll(bool complete = false);

  bool IsActive(TweenId id) const;
  size_t ActiveCount() const;  // live tweens, sequence children included

 private:
  TweenRef Add(Owned<Tween> tween);
  TweenRef AddTrack(Owned<TweenTrack> track, float duration, Ease ease);
  Tween* FindLive(TweenId id);
  const Tween* FindLive(TweenId id) const;
  Tween* EditableSequence(TweenId id, const char* what);
  bool Place(TweenId sequence, TweenId tween, double at, bool updatesJoinPoint);
  bool PlaceCallback(TweenId sequence, double at, Callback<void()> fn);

  void Goto(Tween& t, double pos, bool silent);
  void Begin(Tween& t);
  void Render(Tween& t, double pos, bool silent);
  void RenderSequence(Tween& s, double pos, bool silent);
  void MoveEntries(Tween& s, double from, double to, bool silent);
  void Fire(Tween& t, Callback<void()> Tween::*slot);
  void FinishNow(Tween& t);
  void MarkDead(Tween& t);
  template <class Match>
  int KillMatching(const Match& match, bool complete);
  void Sweep();

  HandlePool<Owned<Tween>, TweenId> _pool;
  std::vector<TweenId> _running;  // top-level tweens in creation order
  std::vector<TweenId> _dead;     // killed, freed by Sweep when nothing is running
  TweenRandom _random;
  uint64_t _nextSerial = 1;
  int _depth = 0;  // > 0 while callbacks may be on the stack: frees wait
  bool _updating = false;
  bool _runningDirty = false;
};

}  // namespace gloop
