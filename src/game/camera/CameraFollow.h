// Raises the camera when the slime runs fast with the stick pushed, and eases it back down at rest.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class SlimePlayerController;
class VirtualCamera;

class CameraFollow : public Component {
  GLOOP_COMPONENT(CameraFollow)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  Ref<SlimePlayerController> Player;
  glm::vec3 offset{0.0f, 8.0f, -2.5f};
  // Share of the way to the goal height covered each frame.
  float heightSpeed = 0.05f;
  glm::vec3 currentOffset{0.0f, 8.0f, -2.5f};

 private:
  SlimePlayerController* Slime() const;
  Ref<VirtualCamera> _virtualCamera;  // the rig whose body stage takes the height; this object's when unset
};

}  // namespace gloop
