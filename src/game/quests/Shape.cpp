#include "game/quests/Shape.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/tween/ObjectTweens.h"

namespace gloop {

void Shape::moveAnimation() {
  Engine& run = engine();
  GameObject& object = gameObject();
  // A second start (the quest taken again) must not stack a bob on a bob.
  KillTweens(run, object);
  if (!_hasRest) {
    _restPosition = transform().LocalPosition();
    _hasRest = true;
  }
  transform().SetLocalPosition(_restPosition);
  TweenLocalPosition(run, object, _restPosition + glm::vec3(0.0f, kBobHeight, 0.0f), duration)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
  TweenLocalEuler(run, object, {0.0f, 360.0f, 0.0f}, duration).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
}

}  // namespace gloop
