/*
 * Drives the warning's motions from component callbacks. Enabling starts the linked pulse and,
 * beside it, a routine that shakes the listed rectangles at a fixed interval; disabling puts the
 * pulse back to its default state. A second component places one object at another's position plus
 * an offset on every update.
 */
#include "game/ui/BackWordHandlerAnimate.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/YoYoUIAnimation.h"

namespace gloop {

void BackWordHandlerAnimate::VisitFields(FieldVisitor& v) {
  v("_yoYoUIAnimation", _yoYoUIAnimation);
  v("_shakeObjects", _shakeObjects);
  v("TimeToShake", TimeToShake);
  v("_durationShake", _durationShake);
  v("_shakeDirection", _shakeDirection);
  v("_vibrato", _vibrato);
}

void MoveBackWord::VisitFields(FieldVisitor& v) {
  v("Target", Target);
  v("Offset", Offset);
  v("MovebleObject", MovebleObject);
}

void BackWordHandlerAnimate::OnEnable() {
  if (YoYoUIAnimation* pulse = _yoYoUIAnimation.Get()) pulse->PlayYoYoEffect();
  // The interval is the only pause in the endless loop of ShakeEvery, so a zero or negative one
  // starts no routine.
  if (TimeToShake > 0.0f) StartRoutine(ShakeEvery());
}

void BackWordHandlerAnimate::OnDisable() {
  if (YoYoUIAnimation* pulse = _yoYoUIAnimation.Get()) pulse->SetDefaultStateSequence();
}

Routine BackWordHandlerAnimate::ShakeEvery() {
  // Stops by itself when the warning hides: routines end with their component's disabling.
  while (true) {
    // The wait comes first: with the default of 3 seconds the first shake falls 3 seconds after
    // enabling.
    co_await WaitForSeconds(TimeToShake);
    ShakeAll();
  }
}

void BackWordHandlerAnimate::ShakeAll() {
  for (const Ref<RectTransform>& ref : _shakeObjects)
    if (RectTransform* rect = ref.Get()) ShakeAnchoredPosition(engine(), *rect, _durationShake, _shakeDirection, {.vibrato = _vibrato});
}

void MoveBackWord::Update() {
  GameObject* target = Target.Get(scene());
  GameObject* moved = MovebleObject.Get(scene());
  if (target && moved) moved->transform().SetPosition(target->transform().Position() + Offset);
}

}  // namespace gloop
