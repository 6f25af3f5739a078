/*
 * Tweens an element from its rest pose to `_targetMove`, with scaling, delay, spin and shake
 * chosen by `_typeAnim`, and later tweens it back. The rest pose is captured once, by Awake or by
 * the first Init, and the way back depends on it. Init and SetDefaultState both kill the object's
 * running tweens and raise `_sequence`, so a completion callback from an earlier run sees a
 * different number and starts no shake.
 */
#include "game/widgets/ShakeObjectAnimation.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace gloop {

void ShakeObjectAnimation::VisitFields(FieldVisitor& v) {
  v("_typeAnim", _typeAnim);
  v("_targetMove", _targetMove);
  v("_delayAnimation", _delayAnimation);
  v("_duration", _duration);
  v("_durationShake", _durationShake);
  v("_durationRotation", _durationRotation);
  v("_moveType", _moveType);
  v("_scaleType", _scaleType);
  v("_rotationType", _rotationType);
  v("_multiplexShake", _multiplexShake);
  v("_vibrato", _vibrato);
  v("_randomness", _randomness);
  v("_snapping", _snapping);
  v("_fadeOut", _fadeOut);
  v("_doScale", _doScale);
}

void ShakeObjectAnimation::Awake() { Remember(); }

void ShakeObjectAnimation::Remember() {
  // A second reading after a fly-in would take the target for the rest place.
  if (_remembered) return;
  _remembered = true;
  _oldScale = transform().LocalScale();
  _oldRotation = transform().LocalRotation();
  if (auto* rect = gameObject().GetComponent<RectTransform>()) _oldAnchoredPosition = rect->AnchoredPosition();
  glm::vec2 away = _oldAnchoredPosition - _targetMove;
  float length = glm::length(away);
  // The shake runs along the line of flight with length `_multiplexShake`: rest (0, 100), target
  // (0, 0) and 10 give (0, 10). When rest and target coincide there is no direction, and zero
  // avoids a division by zero.
  _shakeDirection = length < 0.00001f ? glm::vec2(0.0f) : away / length * _multiplexShake;
}

void ShakeObjectAnimation::Kill() { KillTweens(engine(), gameObject()); }

void ShakeObjectAnimation::Shake() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  ShakeAnchoredPosition(engine(), *rect, _durationShake, _shakeDirection,
                        {.vibrato = _vibrato < 1 ? 1 : _vibrato, .randomness = _randomness, .snapping = _snapping, .fadeOut = _fadeOut});
}

void ShakeObjectAnimation::Init() {
  Remember();
  Kill();
  Engine& run = engine();
  auto* rect = gameObject().GetComponent<RectTransform>();
  uint64_t serial = ++_sequence;
  auto thenShake = [this, serial] {
    if (serial == _sequence) Shake();
  };
  if (_typeAnim == TypeAnim::Shake || !rect) {
    Shake();
    return;
  }
  // Only MoveAndShakeDelay waits; the other moving kinds start at once.
  float delay = _typeAnim == TypeAnim::MoveAndShakeDelay ? _delayAnimation : 0.0f;
  TweenRef move = TweenAnchoredPosition(run, *rect, _targetMove, _duration).SetEase(_moveType).SetDelay(delay);
  if (_typeAnim != TypeAnim::Move)
    TweenScale(run, gameObject(), glm::vec3(_doScale), _duration).SetEase(_scaleType).SetDelay(delay);
  if (_typeAnim == TypeAnim::MoveAndShakeAndRotation)
    TweenLocalEuler(run, gameObject(), glm::vec3(0.0f, 0.0f, 360.0f), _durationRotation).SetEase(_rotationType).SetRelative();
  // The shake hangs on the move alone, so a spin with a longer `_durationRotation` can still be
  // turning when it starts.
  move.OnComplete(thenShake);
}

void ShakeObjectAnimation::SetDefaultState() {
  // Never moved yet: already at rest.
  if (!_remembered) return;
  Kill();
  ++_sequence;
  Engine& run = engine();
  if (auto* rect = gameObject().GetComponent<RectTransform>())
    TweenAnchoredPosition(run, *rect, _oldAnchoredPosition, 0.2f).SetEase(_moveType);
  TweenScale(run, gameObject(), _oldScale, 0.2f).SetEase(_scaleType);
  TweenLocalEuler(run, gameObject(), glm::vec3(0.0f, 0.0f, 360.0f), _durationRotation).SetEase(_rotationType).SetRelative();
}

}  // namespace gloop
