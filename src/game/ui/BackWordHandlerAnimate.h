// The nearly-full warning's motion: it pulses while shown and shakes every few seconds.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Routine.h"

namespace gloop {

class RectTransform;
class YoYoUIAnimation;

class BackWordHandlerAnimate : public Component {
  GLOOP_COMPONENT(BackWordHandlerAnimate)
 public:
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  Ref<YoYoUIAnimation> _yoYoUIAnimation;
  std::vector<Ref<RectTransform>> _shakeObjects;
  float TimeToShake = 3.0f;
  float _durationShake = 0.5f;
  glm::vec2 _shakeDirection{0.0f};
  int32_t _vibrato = 30;

 private:
  Routine ShakeEvery();
  void ShakeAll();
};

// Keeps the warning beside the bar it belongs to.
class MoveBackWord : public Component {
  GLOOP_COMPONENT(MoveBackWord)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Update() override;

  ObjectRef Target;
  glm::vec3 Offset{0.0f};
  ObjectRef MovebleObject;
};

}  // namespace gloop
