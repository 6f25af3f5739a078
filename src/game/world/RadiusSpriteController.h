// The ring on the floor that shows a catch or station radius; it eases its size and may turn slowly.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace gloop {

class RadiusSpriteController : public Component {
  GLOOP_COMPONENT(RadiusSpriteController)
 public:
  void VisitFields(FieldVisitor& v) override;
  void FixedUpdate() override;

  void SetRadius(float radius);
  void SetBaseRadius(float radius) { SetRadius(radius); }
  void CalculateScale() { _targetScale = glm::vec3(_targetRadius / _baseRadius); }
  void SetVisible(bool visible) { _visible = visible; }
  bool Visible() const { return _visible; }
  const glm::vec3& TargetScale() const { return _targetScale; }

  // The radius the ring shows at scale 1.
  float _baseRadius = 5.0f;
  // Scale units per physics step.
  float _scaleChangeSpeed = 0.05f;
  // Degrees per physics step.
  float _rotationSpeed = 0.5f;
  bool rotateAniamtion = false;

 private:
  float _targetRadius = 10.0f;
  glm::vec3 _targetScale{1.0f};
  bool _visible = true;
};

}  // namespace gloop
