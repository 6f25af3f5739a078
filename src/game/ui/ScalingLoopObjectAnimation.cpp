/*
 * Runs a looping scale tween between two sizes. Play builds the sequence and keeps its id, by
 * which IsPlaying and Stop find it again; a finite run ends in Stop as well.
 */
#include "game/ui/ScalingLoopObjectAnimation.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"

namespace gloop {

void ScalingLoopObjectAnimation::VisitFields(FieldVisitor& v) {
  v("MaxScale", MaxScale);
  v("MinScale", MinScale);
  v("DurationMaxScale", DurationMaxScale);
  v("DurationMinScale", DurationMinScale);
  v("loop", loop);
  v("PlayOnAwake", PlayOnAwake);
}

void ScalingLoopObjectAnimation::Awake() {
  if (PlayOnAwake) Play();
}

bool ScalingLoopObjectAnimation::IsPlaying() const { return engine().Tweens().IsActive(_sequence); }

void ScalingLoopObjectAnimation::Play() {
  // Clears any earlier run, so two sequences never compete for the scale, and starts from
  // MinScale. With the defaults one pass grows to 1.1 in half a second and shrinks to 1.0 in
  // another.
  Stop();
  Engine& run = engine();
  SequenceRef sequence = run.Tweens().Sequence().SetOwner(TweenOwnerKey(gameObject().Id()));
  sequence.Append(TweenScale(run, gameObject(), MaxScale, DurationMaxScale).SetEase(Ease::Linear));
  sequence.Append(TweenScale(run, gameObject(), MinScale, DurationMinScale).SetEase(Ease::Linear));
  sequence.SetLoops(loop, LoopType::Yoyo).OnComplete([this] { Stop(); });
  _sequence = sequence.Id();
}

void ScalingLoopObjectAnimation::Stop() {
  // The tween is ended before the scale is reset, so it cannot write over MinScale afterwards.
  engine().Tweens().Kill(_sequence);
  _sequence = {};
  transform().SetLocalScale(MinScale);
}

}  // namespace gloop
