// The idle motion of an artefact waiting to be picked up: an endless bob and spin.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class Shape : public Component {
  GLOOP_COMPONENT(Shape)
 public:
  static constexpr float kBobHeight = 2.5f;

  // Seconds of one way of the bob, and of one whole turn.
  float duration = 3.0f;

  void VisitFields(FieldVisitor& v) override { v("duration", duration); }

  // Up by 2.5 units and back, each way `duration` seconds with a sine ease, while turning about the
  // local up axis once every `duration` seconds. Starting again restarts from the resting pose.
  void moveAnimation();

 private:
  bool _hasRest = false;
  glm::vec3 _restPosition{0.0f};
};

}  // namespace gloop
