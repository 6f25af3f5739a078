/*
 * Pulses an object's scale with punch tweens, once in a looped run or as a single pulse followed
 * by a delayed run. PlayYoYoEffect records the resting scale and sets _animExist;
 * SetDefaultStateSequence, called on completion or from outside, undoes both tween and flag.
 */
#include "game/ui/YoYoUIAnimation.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"

namespace gloop {

void YoYoUIAnimation::VisitFields(FieldVisitor& v) {
  v("typeOfAnim", typeOfAnim);
  v("_durationShake", _durationShake);
  v("_shakeDirection", _shakeDirection);
  v("_vibrato", _vibrato);
  v("_elasticity", _elasticity);
  v("_countLoops", _countLoops);
}

void YoYoUIAnimation::Awake() { Remember(); }

void YoYoUIAnimation::Remember() {
  // Recorded once only: a later reading could catch the scale in mid-pulse and make that the
  // resting size.
  if (_remembered) return;
  _remembered = true;
  _shakeDirectionOld = transform().LocalScale();
}

void YoYoUIAnimation::PlayYoYoEffect() {
  if (_animExist) return;
  // Covers a call that comes before Awake.
  Remember();
  _animExist = true;
  Engine& run = engine();
  PunchDef punch{.vibrato = _vibrato < 1 ? 1 : _vibrato, .elasticity = _elasticity};
  auto done = [this] { SetDefaultStateSequence(); };
  if (typeOfAnim == TypeOfYoYoEffects::SimpleYoYoEffects) {
    _sequence = PunchScale(run, gameObject(), _shakeDirection, _durationShake, punch)
                    .SetEase(Ease::Linear)
                    .SetLoops(_countLoops, LoopType::Yoyo)
                    .OnComplete(done);
    return;
  }
  _firstYoYoEffectSequence = PunchScale(run, gameObject(), _shakeDirection, _durationShake, punch).SetEase(Ease::Linear);
  SequenceRef later = run.Tweens().Sequence().SetOwner(TweenOwnerKey(gameObject().Id()));
  // Counted from the start of the first pulse, which runs alongside. With the defaults that pulse
  // takes 0.5 s, the looped run starts at 3 s and its three loops end at 4.5 s.
  later.AppendInterval(3.0f);
  later.Append(PunchScale(run, gameObject(), _shakeDirection, _durationShake, punch).SetEase(Ease::Linear).SetLoops(_countLoops, LoopType::Restart));
  later.OnComplete(done);
  _sequence = later.Id();
}

void YoYoUIAnimation::SetDefaultStateSequence() {
  TweenManager& tweens = engine().Tweens();
  tweens.Kill(_sequence);
  tweens.Kill(_firstYoYoEffectSequence);
  _sequence = _firstYoYoEffectSequence = {};
  // Before anything is recorded, _shakeDirectionOld is just its default of 1 and would overwrite
  // the object's real scale.
  if (_remembered) transform().SetLocalScale(_shakeDirectionOld);
  _animExist = false;
}

}  // namespace gloop
