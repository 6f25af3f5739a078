/*
 * Polls the quests each frame, shakes the listed elements as soon as one is Done, and repeats at
 * an interval until none is. Losing the last Done quest rearms it, so the next one shakes without
 * waiting.
 */
#include "game/quests/QuestAnimationHandler.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/quests/BasicQuestSO.h"

namespace gloop {

void QuestAnimationHandler::VisitFields(FieldVisitor& v) {
  v("quests", quests);
  v("shakeObjectAnimations", shakeObjectAnimations);
  v("TimeToEffect", TimeToEffect);
  v("_durationShake", _durationShake);
  v("_shakeStrength", _shakeStrength);
}

bool QuestAnimationHandler::AnyDone() const {
  for (const AssetRef<BasicQuestSO>& quest : quests)
    if (quest && quest->state == QuestState::Done) return true;
  return false;
}

void QuestAnimationHandler::Update() {
  if (!AnyDone()) {
    _startAnimation = false;
    return;
  }
  if (!_startAnimation) {
    _startAnimation = true;
    _currentTime = 0.0f;
    Shake();
    return;
  }
  _currentTime += engine().Time().DeltaTime();
  if (TimeToEffect > 0.0f && _currentTime >= TimeToEffect) {
    // Subtracting keeps the overshoot: with an interval of 2 seconds, a time of 2.03 leaves 0.03,
    // so the rhythm does not drift. An interval of zero or less gives only the first shake.
    _currentTime -= TimeToEffect;
    Shake();
  }
}

void QuestAnimationHandler::Shake() {
  Engine& run = engine();
  ++_shakesStarted;
  for (const ObjectRef& ref : shakeObjectAnimations) {
    GameObject* object = ref.Get(scene());
    if (!object) continue;
    // The last shake lands first, so shakes never wander off the element's place.
    KillTweens(run, *object, true);
    if (auto* rect = object->GetComponent<RectTransform>()) {
      ShakeAnchoredPosition(run, *rect, _durationShake, glm::vec2(_shakeStrength));
    } else {
      ShakeLocalPosition(run, *object, _durationShake, glm::vec3(_shakeStrength));
    }
  }
}

}  // namespace gloop
