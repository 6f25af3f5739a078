/*
 * Advances tweens by absolute position: Update adds the frame's time to a top-level tween's clock
 * and Goto turns that clock into a start, a rendered value and callbacks. Render then either
 * applies a track or, for a sequence, sweeps its children, which come back through Goto with
 * positions of their own. Tweens live in _pool and are reached by id through FindLive, which hides
 * the dead. Ending one just marks it and queues its id in _dead; Sweep frees it once _depth is
 * back to 0, so Tween references stay valid while user callbacks run.
 */
#include "engine/tween/TweenManager.h"

#include "engine/Log.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gloop {
namespace {

// Durations, delays and steps are seconds and never negative; a bad one becomes 0 with a warning.
double Seconds(float value, const char* what) {
  // NaN fails the >= comparison, so it takes the warning path along with negative and infinite
  // values.
  if (value >= 0.0f && std::isfinite(value)) return value;
  Log::Warning(std::string("tween: ") + what + " " + std::to_string(value) + " is not a time; 0 used");
  return 0.0;
}

// A zero, negative or non-finite frame step becomes 0 without a warning, so a tween's clock can
// stand still but not run backwards.
double Step(float dt) { return dt > 0.0f && std::isfinite(dt) ? dt : 0.0; }

struct LoopPoint {
  int64_t loop = 0;
  double t = 0.0;     // progress through this loop, 0..1
  double into = 0.0;  // the same in seconds, exact for linear sequences to hit their children's ends
  bool backward = false;
};

// With delay 1, duration 2 and 3 loops, pos 4.5 gives elapsed 3.5, so loop 1, into 1.5 and t 0.75.
// At pos 7, the full length, the answer is loop 2 with t 1 and not loop 3 with t 0, so a finished
// tween rests on its end value. Before the delay has passed the default point, loop 0 at t 0,
// stands for the start value.
LoopPoint Locate(const Tween& tw, double pos) {
  LoopPoint p;
  if (pos < tw.delay) return p;
  const double d = tw.duration;
  // A zero duration counts as already at its end, which also keeps the divisions below away from
  // 0.
  if (d <= 0.0 || (tw.loops > 0 && pos >= tw.Length())) {
    p.loop = std::max(tw.loops, 1) - 1;
    p.t = 1.0;
    p.into = d;
  } else {
    double elapsed = pos - tw.delay;
    p.loop = static_cast<int64_t>(std::floor(elapsed / d));
    // Rounding in the division can reach the loop count although pos is still below Length, so the
    // last loop's end is used here too.
    if (tw.loops > 0 && p.loop >= tw.loops) {
      p.loop = tw.loops - 1;
      p.t = 1.0;
      p.into = d;
    } else {
      p.into = std::clamp(elapsed - static_cast<double>(p.loop) * d, 0.0, d);
      p.t = p.into / d;
    }
  }
  // Loops count from 0, so the odd ones are a yoyo's way back.
  p.backward = tw.loopType == LoopType::Yoyo && (p.loop & 1) != 0;
  return p;
}

template <class G, class S>
bool Usable(const G& get, const S& set) {
  if (get && set) return true;
  Log::Warning("tween: a tween needs both a getter and a setter; not made");
  return false;
}

// A backward loop evaluates the same ease at 1 - t, so it retraces the values of the forward loop:
// t 0.75 on the way back reads the curve at 0.25.
float Progress(const Tween& tw, const LoopPoint& p) {
  return Evaluate(tw.ease, static_cast<float>(p.backward ? 1.0 - p.t : p.t));
}

}  // namespace

TweenManager::TweenManager(uint32_t seed) : _random(seed) {}
// Defined here, where Tween is a complete type; the header only forward-declares it, and
// destroying the pool destroys the tweens it owns.
TweenManager::~TweenManager() = default;

// A killed tween stays in the pool until Sweep, so a lookup has to check the dead flag as well as
// the slot. Callers get null for both cases.
Tween* TweenManager::FindLive(TweenId id) {
  Owned<Tween>* slot = _pool.Get(id);
  return slot && !(*slot)->dead ? slot->get() : nullptr;
}
const Tween* TweenManager::FindLive(TweenId id) const { return const_cast<TweenManager*>(this)->FindLive(id); }

bool TweenManager::IsActive(TweenId id) const { return FindLive(id) != nullptr; }
// Tweens waiting in _dead still take up pool slots, so they are subtracted.
size_t TweenManager::ActiveCount() const { return _pool.Count() - _dead.size(); }

// ---- creation ---------------------------------------------------------------------------------

TweenRef TweenManager::Add(Owned<Tween> tween) {
  // The raw pointer is taken before the move because the id that goes into `self` is known only
  // after the pool has taken the tween over.
  Tween* raw = tween.get();
  raw->serial = _nextSerial++;
  TweenId id = _pool.Emplace(std::move(tween));
  raw->self = id;
  _running.push_back(id);
  return TweenRef(this, id);
}

TweenRef TweenManager::AddTrack(Owned<TweenTrack> track, float duration, Ease ease) {
  auto t = MakeOwned<Tween>();
  t->duration = Seconds(duration, "duration");
  t->ease = ease;
  t->track = std::move(track);
  return Add(std::move(t));
}

// Nothing is read from the getter here; it moves into the track, which gets its start when Begin
// runs. An unusable pair returns an empty ref.
TweenRef TweenManager::To(Getter<float> get, Setter<float> set, float end, float duration) {
  if (!Usable(get, set)) return {};
  return AddTrack(MakeLerpTrack(std::move(get), std::move(set), end), duration, Ease::OutQuad);
}
TweenRef TweenManager::To(Getter<glm::vec2> get, Setter<glm::vec2> set, glm::vec2 end, float duration) {
  if (!Usable(get, set)) return {};
  return AddTrack(MakeLerpTrack(std::move(get), std::move(set), end), duration, Ease::OutQuad);
}
TweenRef TweenManager::To(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 end, float duration) {
  if (!Usable(get, set)) return {};
  return AddTrack(MakeLerpTrack(std::move(get), std::move(set), end), duration, Ease::OutQuad);
}
TweenRef TweenManager::To(Getter<glm::vec4> get, Setter<glm::vec4> set, glm::vec4 end, float duration) {
  if (!Usable(get, set)) return {};
  return AddTrack(MakeLerpTrack(std::move(get), std::move(set), end), duration, Ease::OutQuad);
}
TweenRef TweenManager::To(Getter<glm::quat> get, Setter<glm::quat> set, glm::quat end, float duration) {
  if (!Usable(get, set)) return {};
  return AddTrack(MakeSlerpTrack(std::move(get), std::move(set), end), duration, Ease::OutQuad);
}
TweenRef TweenManager::ToAlpha(Getter<glm::vec4> get, Setter<glm::vec4> set, float endAlpha, float duration) {
  if (!Usable(get, set)) return {};
  // The fade reads the colour in both its getter and its setter, so they share one pair.
  struct ColourAccess {
    Getter<glm::vec4> get;
    Setter<glm::vec4> set;
  };
  // Both lambdas outlive this call and need the getter, so the pair is held by a shared_ptr that
  // lives as long as either of them.
  auto colour = std::make_shared<ColourAccess>(ColourAccess{std::move(get), std::move(set)});
  Getter<float> alpha = [colour] { return colour->get().w; };
  Setter<float> setAlpha = [colour](float a) {
    // The whole colour is read afresh for each write and only w is changed, so x, y and z keep
    // whatever another tween gave them.
    glm::vec4 c = colour->get();
    c.w = a;
    colour->set(c);
  };
  return AddTrack(MakeLerpTrack(std::move(alpha), std::move(setAlpha), endAlpha), duration, Ease::OutQuad);
}
TweenRef TweenManager::RotateEuler(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 endDegrees,
                                   float duration) {
  if (!Usable(get, set)) return {};
  return AddTrack(MakeEulerTrack(std::move(get), std::move(set), endDegrees), duration, Ease::OutQuad);
}
TweenRef TweenManager::Punch(Getter<float> get, Setter<float> set, float punch, float duration, PunchDef def) {
  if (!Usable(get, set)) return {};
  return AddTrack(MakePunchTrack(std::move(get), std::move(set), punch, def), duration, Ease::Linear);
}
TweenRef TweenManager::Punch(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 punch, float duration,
                             PunchDef def) {
  if (!Usable(get, set)) return {};
  return AddTrack(MakePunchTrack(std::move(get), std::move(set), punch, def), duration, Ease::Linear);
}
TweenRef TweenManager::Shake(Getter<glm::vec2> get, Setter<glm::vec2> set, float duration, glm::vec2 strength,
                             ShakeDef def) {
  if (!Usable(get, set)) return {};
  return AddTrack(MakeShakeTrack(std::move(get), std::move(set), strength, def), duration, Ease::Linear);
}
TweenRef TweenManager::Shake(Getter<glm::vec2> get, Setter<glm::vec2> set, float duration, float strength,
                             ShakeDef def) {
  return Shake(std::move(get), std::move(set), duration, glm::vec2(strength), def);
}
TweenRef TweenManager::Shake(Getter<glm::vec3> get, Setter<glm::vec3> set, float duration, glm::vec3 strength,
                             ShakeDef def) {
  if (!Usable(get, set)) return {};
  return AddTrack(MakeShakeTrack(std::move(get), std::move(set), strength, def), duration, Ease::Linear);
}
TweenRef TweenManager::Shake(Getter<glm::vec3> get, Setter<glm::vec3> set, float duration, float strength,
                             ShakeDef def) {
  return Shake(std::move(get), std::move(set), duration, glm::vec3(strength), def);
}

TweenRef TweenManager::Play(Owned<TweenTrack> track, float duration, Ease ease) {
  if (!track) {
    Log::Warning("tween: Play needs a track; not made");
    return TweenRef();
  }
  return AddTrack(std::move(track), duration, ease);
}

// The wait is the tween's duration and there is no track, so Render does nothing and Goto fires fn
// on reaching the end. Since fn sits in onComplete, calling OnComplete on the returned ref
// replaces it. A time of 0 still waits for the next Update.
TweenRef TweenManager::DelayedCall(float seconds, Callback<void()> fn) {
  auto t = MakeOwned<Tween>();
  t->duration = Seconds(seconds, "delayed call time");
  t->ease = Ease::Linear;
  t->onComplete = std::move(fn);
  return Add(std::move(t));
}

SequenceRef TweenManager::Sequence() {
  auto t = MakeOwned<Tween>();
  t->isSequence = true;
  t->ease = Ease::Linear;
  TweenRef ref = Add(std::move(t));
  return SequenceRef(this, ref.Id());
}

// ---- options ----------------------------------------------------------------------------------

void TweenManager::SetEase(TweenId id, Ease ease) {
  if (Tween* t = FindLive(id)) t->ease = ease;
}

void TweenManager::SetDelay(TweenId id, float seconds) {
  Tween* t = FindLive(id);
  if (!t) return;
  // Place has already stored the child's end from its length, delay included, so a later change
  // would leave the parent's timeline out of step.
  if (t->parent || t->started) {
    Log::Warning("tween: delay ignored; set it before the tween starts or joins a sequence");
    return;
  }
  t->delay = Seconds(seconds, "delay");
}

void TweenManager::SetLoops(TweenId id, int count, LoopType type) {
  Tween* t = FindLive(id);
  if (!t) return;
  // The parent's entry was measured with the old loop count, so the count is fixed once the tween
  // has joined.
  if (t->parent) {
    Log::Warning("tween: loops ignored; set them before adding the tween to a sequence");
    return;
  }
  if (count == 0 || count < -1) {
    Log::Warning("tween: loop count " + std::to_string(count) + " is not a count; 1 used (-1 loops forever)");
    count = 1;
  }
  t->loops = count;
  t->loopType = type;
}

void TweenManager::SetRelative(TweenId id, bool relative) {
  Tween* t = FindLive(id);
  if (!t) return;
  // Begin hands `relative` to the track once, so a change after that would have no effect.
  if (t->started) {
    Log::Warning("tween: relative ignored; the tween has already read its start");
    return;
  }
  t->relative = relative;
}

void TweenManager::SetIgnoreTimeScale(TweenId id, bool ignore) {
  if (Tween* t = FindLive(id)) t->ignoreTimeScale = ignore;
}
void TweenManager::SetOwner(TweenId id, uint64_t key) {
  if (Tween* t = FindLive(id)) t->owner = key;
}
// The address serves purely as a number and is never dereferenced. A null pointer gives key 0,
// which KillOwner ignores.
void TweenManager::SetOwner(TweenId id, const void* key) {
  SetOwner(id, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)));
}
void TweenManager::OnStart(TweenId id, Callback<void()> fn) {
  if (Tween* t = FindLive(id)) {
    t->onStart = std::move(fn);
    ++t->callbackEdits;
  }
}
void TweenManager::OnUpdate(TweenId id, Callback<void()> fn) {
  if (Tween* t = FindLive(id)) {
    t->onUpdate = std::move(fn);
    ++t->callbackEdits;
  }
}
void TweenManager::OnComplete(TweenId id, Callback<void()> fn) {
  if (Tween* t = FindLive(id)) {
    t->onComplete = std::move(fn);
    ++t->callbackEdits;
  }
}

// ---- sequences --------------------------------------------------------------------------------

Tween* TweenManager::EditableSequence(TweenId id, const char* what) {
  Tween* s = FindLive(id);
  if (!s || !s->isSequence) {
    Log::Warning(std::string("tween: ") + what + " needs a live sequence");
    return nullptr;
  }
  // MoveEntries keeps a reference into `entries` while callbacks run, so the vector must not grow
  // once the sequence has started. Refusing a sequence that has a parent keeps its stored end
  // correct there, and also rules out cycles: if A sits in B, B cannot be put into A.
  if (s->started || s->parent) {
    Log::Warning(std::string("tween: ") + what +
                 " refused; a sequence is fixed once it starts or joins another (build inner ones first)");
    return nullptr;
  }
  return s;
}

bool TweenManager::Place(TweenId sequence, TweenId tween, double at, bool updatesJoinPoint) {
  Tween* s = EditableSequence(sequence, "adding a tween");
  if (!s) return false;
  Tween* c = FindLive(tween);
  if (!c || c == s) {
    Log::Warning("tween: only another live tween can go into a sequence");
    return false;
  }
  // One Update is enough to touch a tween, even with a step of 0, because Goto then records a
  // position other than kBeforeStart.
  if (c->parent || c->Touched()) {
    Log::Warning("tween: a tween already in a sequence or already running cannot be added to one");
    return false;
  }
  // An endless child has infinite length, which would make the entry's end and the sequence's
  // duration infinite too.
  if (c->loops < 0) {
    Log::Warning("tween: an endless tween cannot go into a sequence; give it a loop count");
    return false;
  }
  c->parent = sequence;
  // The child's id is still in _running. Update skips it because it has a parent, and the next
  // Sweep takes it off the list.
  _runningDirty = true;
  // The length covers delay and all loops: a child at 2 with delay 0.5, duration 1 and 2 loops
  // ends at 4.5.
  SequenceEntry entry{tween, {}, at, at + c->Length()};
  auto pos = std::upper_bound(s->entries.begin(), s->entries.end(), at,
                              [](double a, const SequenceEntry& e) { return a < e.at; });
  s->entries.insert(pos, std::move(entry));
  // A child placed inside the present timeline leaves the duration alone; one that reaches past it
  // extends it.
  s->duration = std::max(s->duration, at + c->Length());
  if (updatesJoinPoint) s->lastAppendAt = at;
  return true;
}

bool TweenManager::PlaceCallback(TweenId sequence, double at, Callback<void()> fn) {
  Tween* s = EditableSequence(sequence, "adding a callback");
  if (!s) return false;
  // An empty callback is refused because MoveEntries tells callbacks from tweens by testing
  // whether `callback` is set.
  if (!fn) return false;
  SequenceEntry entry{TweenId{}, std::move(fn), at, at};
  auto pos = std::upper_bound(s->entries.begin(), s->entries.end(), at,
                              [](double a, const SequenceEntry& e) { return a < e.at; });
  s->entries.insert(pos, std::move(entry));
  s->duration = std::max(s->duration, at);
  return true;
}

// Appending A (1 s) and B (2 s) puts them at 0 and 1; joining C then puts it at 1 beside B, and
// the next append starts at 3, or later if C ends later. With a dead sequence the 0.0 goes unused,
// since Place refuses.
bool TweenManager::Append(TweenId sequence, TweenId tween) {
  const Tween* s = FindLive(sequence);
  return Place(sequence, tween, s ? s->duration : 0.0, true);
}
bool TweenManager::Join(TweenId sequence, TweenId tween) {
  const Tween* s = FindLive(sequence);
  return Place(sequence, tween, s ? s->lastAppendAt : 0.0, true);
}
bool TweenManager::Insert(TweenId sequence, float at, TweenId tween) {
  return Place(sequence, tween, Seconds(at, "insert time"), false);
}
bool TweenManager::AppendInterval(TweenId sequence, float seconds) {
  Tween* s = EditableSequence(sequence, "an interval");
  if (!s) return false;
  // Only the duration grows, so the next append starts later while a Join still lines up with the
  // last child.
  s->duration += Seconds(seconds, "interval");
  return true;
}
bool TweenManager::PrependInterval(TweenId sequence, float seconds) {
  Tween* s = EditableSequence(sequence, "an interval");
  if (!s) return false;
  double shift = Seconds(seconds, "interval");
  // Each entry moves by the same amount, so the list stays sorted without a new sort.
  for (SequenceEntry& e : s->entries) {
    e.at += shift;
    e.end += shift;
  }
  s->duration += shift;
  s->lastAppendAt += shift;
  return true;
}
bool TweenManager::AppendCallback(TweenId sequence, Callback<void()> fn) {
  const Tween* s = FindLive(sequence);
  return PlaceCallback(sequence, s ? s->duration : 0.0, std::move(fn));
}
bool TweenManager::InsertCallback(TweenId sequence, float at, Callback<void()> fn) {
  return PlaceCallback(sequence, Seconds(at, "callback time"), std::move(fn));
}

// ---- running ----------------------------------------------------------------------------------

void TweenManager::Update(float dt, float unscaledDt) {
  // A nested pass would add the same frame's time to the clocks again.
  if (_updating) {
    Log::Error("tween: Update called from inside a tween callback; ignored");
    return;
  }
  const double scaled = Step(dt);
  const double unscaled = Step(unscaledDt);
  _updating = true;
  // While _depth is above 0 Sweep returns at once, so a kill from a callback neither frees the
  // tween in hand nor erases from _running during the loop.
  ++_depth;
  const size_t count = _running.size();  // tweens made from here on wait for the next Update
  // Goes by index because a callback may create a tween, and the push_back in Add can reallocate
  // _running.
  for (size_t i = 0; i < count; ++i) {
    Tween* t = FindLive(_running[i]);
    if (!t || t->parent) continue;
    t->clock += t->ignoreTimeScale ? unscaled : scaled;
    Goto(*t, t->clock, false);
    // Only top-level tweens die on finishing. A finished child stays alive because its sequence
    // may rewind and replay it; it dies with the sequence through MarkDead.
    if (!t->dead && t->finished) MarkDead(*t);
  }
  --_depth;
  _updating = false;
  Sweep();
}

// The user's callback may replace itself or kill its own tween; it runs from a local copy and is
// put back unless something replaced it meanwhile.
void TweenManager::Fire(Tween& t, Callback<void()> Tween::*slot) {
  if (!(t.*slot)) return;
  // Running from a local keeps the callable alive even if the callback assigns to this slot. The
  // slot is empty meanwhile, so a nested pass over the same tween does not call it again.
  Callback<void()> fn = std::move(t.*slot);
  t.*slot = nullptr;
  const uint32_t edits = t.callbackEdits;
  fn();
  if (t.callbackEdits == edits) t.*slot = std::move(fn);
}

void TweenManager::Begin(Tween& t) {
  t.started = true;
  // With one loop of no length, Length equals the delay, so the Goto that called this finds the
  // tween at its end and finishes it.
  if (t.loops < 0 && t.duration <= 0.0) {
    Log::Warning("tween: an endless tween of no length would never end a frame; played once");
    t.loops = 1;
  }
  if (t.track) t.track->Begin(TrackStart{t.relative, &_random});
}

// Moves a tween to `pos` seconds on its own timeline (delay included). Silent moves set values
// without callbacks: a restarting sequence rewinds its children that way.
void TweenManager::Goto(Tween& t, double pos, bool silent) {
  const double previous = t.lastPos;
  // A tween that has not started only notes the position, so its start value is read after the
  // delay. One that has started and is moved back here is rendered at its start and may complete
  // again.
  if (pos < t.delay) {
    t.lastPos = pos;
    if (t.started && pos < previous) {
      t.finished = false;
      Render(t, pos, silent);
    }
    return;
  }
  if (!t.started) {
    Begin(t);
    if (!silent) {
      Fire(t, &Tween::onStart);
      // Any user callback or setter may kill this tween, so `dead` is checked after each before
      // going on. The reference itself holds because freeing waits for _depth.
      if (t.dead) return;
    }
  }
  const double length = t.Length();
  const bool atEnd = pos >= length;
  // Clamping makes lastPos exactly equal to Length at the end, which lets MoveEntries recognise a
  // child that is already there.
  if (atEnd) pos = length;
  // Stored before rendering so that a callback which completes an endless tween makes FinishNow
  // work from the new position.
  t.lastPos = pos;
  Render(t, pos, silent);
  if (t.dead) return;
  if (!silent) {
    Fire(t, &Tween::onUpdate);
    if (t.dead) return;
  }
  // `finished` makes onComplete fire once per arrival at the end. Moving back inside clears it, so
  // a looping sequence's child completes again on each pass. It is set before the callback, so
  // completing the tween from there does not fire it twice.
  if (!atEnd) {
    t.finished = false;
  } else if (!t.finished) {
    t.finished = true;
    if (!silent) Fire(t, &Tween::onComplete);
  }
}

void TweenManager::Render(Tween& t, double pos, bool silent) {
  if (t.isSequence) {
    RenderSequence(t, pos, silent);
    return;
  }
  if (!t.track) return;
  LoopPoint p = Locate(t, pos);
  // The loop number reaches the track only for Incremental; other loop types pass 0 and repeat the
  // same range.
  t.track->Apply(Progress(t, p), t.loopType == LoopType::Incremental ? p.loop : 0);
}

// A sequence maps its own (eased, looped) time onto its timeline and sweeps the children from
// where they were left. Crossing into a new loop first finishes the old one: a restart rewinds
// the children silently, a yoyo turns round where it stands.
void TweenManager::RenderSequence(Tween& s, double pos, bool silent) {
  const double d = s.duration;
  const LoopPoint p = Locate(s, pos);
  // While the sequence is still in its delay the target lies before 0, so children wait there or
  // are rewound to it.
  double target = kBeforeStart;
  if (pos >= s.delay) {
    if (s.ease == Ease::Linear)  // the usual case: keep the time in double, untouched by a float ease
      target = p.backward ? d - p.into : p.into;
    else
      target = std::clamp(static_cast<double>(Progress(s, p)) * d, 0.0, d);
  }
  const bool yoyo = s.loopType == LoopType::Yoyo;
  // Local time at which loop k ends when played forwards: d, or 0 for a yoyo's odd loops, which
  // run backwards.
  auto legEnd = [&](int64_t k) { return yoyo && (k & 1) != 0 ? 0.0 : d; };
  // A long hitch over many short loops plays only the last few; skipping an even number keeps
  // the yoyo's direction.
  auto skip = [](int64_t gap) { return gap > 4 ? ((gap - 2) / 2) * 2 : int64_t{0}; };

  int64_t k = s.lastLoop;
  double cur = s.lastLocal;
  // Plays out each loop left behind before entering the next. For a 2 s restart sequence going
  // from 1.5 in loop 0 to 0.5 in loop 1, the sweeps are 1.5 to 2, a silent 2 to -1, then -1 to
  // 0.5.
  while (p.loop > k) {
    MoveEntries(s, cur, legEnd(k), silent);
    if (s.dead) return;
    // For a gap of 10, skip gives 8, so k goes from 0 to 9 and one whole loop remains before the
    // target. A gap of 4 or less skips nothing, and the skip is at most gap - 2, so k cannot pass
    // p.loop.
    k += skip(p.loop - k) + 1;
    if (yoyo) {
      cur = legEnd(k - 1);
    } else {
      MoveEntries(s, d, kBeforeStart, true);
      cur = kBeforeStart;
    }
    // Stored after every leg, so if a callback in the next leg completes this sequence, the nested
    // sweep sets off from where this leg ended.
    s.lastLoop = k;
    s.lastLocal = cur;
  }
  // The mirror case, when a parent moves this sequence back over a loop boundary. A restart
  // sequence is swept back before its start, then silently set to the end of the earlier loop so
  // that it can be played backwards from there.
  while (p.loop < k) {
    MoveEntries(s, cur, yoyo ? legEnd(k - 1) : kBeforeStart, silent);
    if (s.dead) return;
    k -= skip(k - p.loop) + 1;
    if (yoyo) {
      cur = legEnd(k);
    } else {
      MoveEntries(s, kBeforeStart, d, true);
      cur = d;
    }
    s.lastLoop = k;
    s.lastLocal = cur;
  }
  MoveEntries(s, cur, target, silent);
  if (s.dead) return;
  s.lastLoop = p.loop;
  s.lastLocal = target;
}

// Forward sweeps visit the timeline in order, backward sweeps in reverse, so children sharing a
// value hand it on as they would in real time. A callback fires when the sweep crosses it.
void TweenManager::MoveEntries(Tween& s, double from, double to, bool silent) {
  if (from == to) return;
  const bool forward = to > from;
  const size_t n = s.entries.size();
  for (size_t j = 0; j < n; ++j) {
    SequenceEntry& e = s.entries[forward ? j : n - 1 - j];
    if (e.callback) {
      // `passed` flips on every crossing, so a callback that completes or rewinds this very
      // sequence cannot make the inner sweep fire what the outer one already did. It fires only
      // when the sweep really moves across it: turning round on top of it fires it once.
      bool fire = false;
      // Take a callback at 2 where a yoyo turns: the sweep from 1.5 to 2 fires it, and the sweep
      // back from 2 clears `passed` without firing, because it began on the callback and did not
      // cross it. A callback at 0 fires on the first forward sweep because that starts from -1.
      if (forward && !e.passed && e.at <= to) {
        e.passed = true;
        fire = from < e.at;
      } else if (!forward && e.passed && to <= e.at) {
        e.passed = false;
        fire = e.at < from;
      }
      if (fire && !silent) {
        e.callback();
        if (s.dead) return;
      }
      continue;
    }
    // A child killed on its own is skipped, and the rest keep their times.
    Tween* c = FindLive(e.tween);
    if (!c) continue;
    // For a child at 2 with end 5, a sweep to 4 puts it at 2, one to 6 at its full length 3, and
    // one to 1 at kBeforeStart. A child jumped over in one step still goes to its length, so it
    // starts, sets its end value and completes.
    double childPos = to >= e.end ? c->Length() : (to < e.at ? kBeforeStart : to - e.at);
    // A child that is waiting or already done is left alone, so it does not write its value again
    // over a later child's.
    if (childPos == c->lastPos) continue;
    Goto(*c, childPos, silent);
    if (s.dead) return;
  }
}

// ---- ending -----------------------------------------------------------------------------------

void TweenManager::FinishNow(Tween& t) {
  // An endless tween has no end to jump to, so it is cut to the loop it is in: with duration 2 and
  // no delay, position 5 is in loop 2, loops becomes 3 and the end is 6. One that has not started
  // gets a single loop.
  if (t.loops < 0) {
    int64_t loop = t.started ? Locate(t, t.lastPos).loop : 0;
    t.loops = static_cast<int>(std::min<int64_t>(loop + 1, INT_MAX));
  }
  Goto(t, t.Length(), false);
}

void TweenManager::MarkDead(Tween& t) {
  if (t.dead) return;
  t.dead = true;
  _dead.push_back(t.self);
  // Children go down with their sequence, nested ones by recursion. FindLive passes over those
  // already dead, so no id is queued twice.
  for (SequenceEntry& e : t.entries)
    if (Tween* c = FindLive(e.tween)) MarkDead(*c);
}

bool TweenManager::Kill(TweenId id, bool complete) {
  Tween* t = FindLive(id);
  if (!t) return false;
  // Holds off freeing while FinishNow runs callbacks, which may kill this same tween; MarkDead
  // then finds it dead and does nothing.
  ++_depth;
  if (complete) FinishNow(*t);
  MarkDead(*t);
  --_depth;
  Sweep();
  return true;
}

template <class Match>
int TweenManager::KillMatching(const Match& match, bool complete) {
  // Ids are collected first because completing a tween runs callbacks that may add tweens to the
  // pool while it is being walked.
  std::vector<std::pair<uint64_t, TweenId>> found;
  _pool.ForEach([&](TweenId id, Owned<Tween>& t) {
    if (!t->dead && match(*t)) found.emplace_back(t->serial, id);
  });
  std::sort(found.begin(), found.end());  // oldest first, as Update would have reached them
  int killed = 0;
  ++_depth;
  for (auto& [serial, id] : found) {
    // Looked up again because an earlier kill or its callbacks may have ended this one, such as a
    // child whose sequence went first. Those are not counted.
    Tween* t = FindLive(id);
    if (!t) continue;
    if (complete) FinishNow(*t);
    MarkDead(*t);
    ++killed;
  }
  --_depth;
  Sweep();
  return killed;
}

int TweenManager::KillOwner(uint64_t key, bool complete) {
  // Tweens without an owner hold key 0, so without this check they would all match.
  if (key == 0) return 0;
  return KillMatching([key](const Tween& t) { return t.owner == key; }, complete);
}
int TweenManager::KillOwner(const void* key, bool complete) {
  return KillOwner(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)), complete);
}
// Matches top-level tweens only. Children die with their sequence, and on completion it plays them
// to the end in timeline order.
void TweenManager::KillAll(bool complete) {
  KillMatching([](const Tween& t) { return !t.parent; }, complete);
}

void TweenManager::Sweep() {
  if (_depth > 0) return;
  // Freeing runs the captures' destructors; anything they kill is freed in the next round.
  while (!_dead.empty()) {
    // The list is moved out first because a destructor may call Kill, which appends to _dead while
    // this batch is being walked.
    std::vector<TweenId> dead = std::move(_dead);
    _dead.clear();
    // Raised so that a Kill from a destructor only queues its tween; its nested Sweep returns
    // instead of removing from the pool in the middle of another removal.
    ++_depth;
    for (TweenId id : dead) _pool.Remove(id);
    --_depth;
    _runningDirty = true;
  }
  if (!_runningDirty) return;
  // Drops freed tweens and those that have joined a sequence. The rest keep their order, which
  // Update relies on to advance them by age.
  std::erase_if(_running, [&](TweenId id) {
    const Tween* t = FindLive(id);
    return !t || t->parent;
  });
  _runningDirty = false;
}

}  // namespace gloop
