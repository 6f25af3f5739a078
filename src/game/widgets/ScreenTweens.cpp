/*
 * Starts a looping bob by tweening an object from where it stands to a point `distance` higher and
 * back.
 */
#include "game/widgets/ScreenTweens.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace gloop {

TweenId StartBob(Engine& engine, GameObject& object, float distance, float duration) {
  KillTweens(engine, object);
  if (auto* rect = object.GetComponent<RectTransform>())
    return TweenAnchoredPosition(engine, *rect, rect->AnchoredPosition() + glm::vec2(0.0f, distance), duration)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  // The end point is built from the position read here, after the kill: at y 3 with `distance` 10
  // the swing runs between 3 and 13.
  return TweenLocalPosition(engine, object, object.transform().LocalPosition() + glm::vec3(0.0f, distance, 0.0f), duration)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace gloop
