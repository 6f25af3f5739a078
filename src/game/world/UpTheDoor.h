// An automatic sliding door: its two leaves slide open while the slime stands in front of it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Routine.h"

namespace gloop {

class UpTheDoor : public Component {
  GLOOP_COMPONENT(UpTheDoor)
 public:
  // Distance units per second a leaf slides.
  static constexpr float kSlideSpeed = 20.0f;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  ObjectRef leftDoor, rightDoor, leftTarget, rightTarget;

 private:
  // One leaf toward one goal, once per frame; the first leaf to arrive stops every slide of this door.
  Routine Slide(ObjectRef leaf, glm::vec3 goal);
  glm::vec3 PositionOf(const ObjectRef& ref) const;

  // Where the left leaf stood when the door was created: both leaves return there.
  glm::vec3 center{0.0f};
};

}  // namespace gloop
