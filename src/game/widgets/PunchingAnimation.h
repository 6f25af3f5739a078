// A card's buy button jumps to a point and back when a purchase goes through.
#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/tween/Ease.h"

namespace gloop {

class PunchingAnimation : public Component {
  GLOOP_COMPONENT(PunchingAnimation)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void PlayAnimation();

  float DurationPunching = 0.1f;
  float DurationPunchingEnd = 0.1f;
  Ease TypePunching = Ease::OutQuad;
  glm::vec2 _directionMove{0.0f};
  glm::vec2 _oldPosition{0.0f};

 private:
  bool _restTaken = false;
};

}  // namespace gloop
