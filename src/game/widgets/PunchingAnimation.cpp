#include "game/widgets/PunchingAnimation.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace gloop {

void PunchingAnimation::VisitFields(FieldVisitor& v) {
  v("DurationPunching", DurationPunching);
  v("DurationPunchingEnd", DurationPunchingEnd);
  v("TypePunching", TypePunching);
  v("_directionMove", _directionMove);
}

void PunchingAnimation::Start() {
  if (_restTaken) return;
  if (auto* rect = gameObject().GetComponent<RectTransform>()) _oldPosition = rect->AnchoredPosition();
  _restTaken = true;
}

void PunchingAnimation::PlayAnimation() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  // A card bought in the frame it was built has not started yet: its place is still the rest.
  if (!_restTaken) Start();
  Engine& run = engine();
  // A second purchase while the button is still out starts again from the rest point's way back.
  KillTweens(run, gameObject());
  SequenceRef sequence = run.Tweens().Sequence().SetOwner(TweenOwnerKey(gameObject().Id()));
  sequence.Append(TweenAnchoredPosition(run, *rect, _directionMove, DurationPunching).SetEase(TypePunching));
  sequence.Append(TweenAnchoredPosition(run, *rect, _oldPosition, DurationPunchingEnd).SetEase(TypePunching));
}

}  // namespace gloop
