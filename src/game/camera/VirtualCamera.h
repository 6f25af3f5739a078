// The camera rig's virtual camera: follows one target at a settable height and shakes by its noise stage.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

// Where the camera sits relative to what it follows. Only the height changes at run time (the slime
// running fast lifts it); x and z keep the authored framing.
struct CameraBodyStage {
  glm::vec3 followOffset{0.0f, 8.0f, -2.5f};
  float followHeight = 8.0f;
  void VisitFields(FieldVisitor& v) {
    v("followOffset", followOffset);
    v("followHeight", followHeight);
  }
};

// A smooth wobble added to the camera's place; an amplitude gain of 0 keeps the camera still.
struct CameraNoiseStage {
  float amplitudeGain = 0.0f;
  float frequencyGain = 1.0f;
  // Metres of wobble at an amplitude gain of 1.
  float amplitude = 0.1f;
  void VisitFields(FieldVisitor& v) {
    v("amplitudeGain", amplitudeGain);
    v("frequencyGain", frequencyGain);
    v("amplitude", amplitude);
  }
};

class VirtualCamera : public Component {
  GLOOP_COMPONENT(VirtualCamera)
 public:
  void VisitFields(FieldVisitor& v) override;
  // After everything that moves the followed object this frame.
  void LateUpdate() override;

  GameObject* Follow() const;
  void SetFollow(GameObject* target);

  // Where the camera stands for a target at `targetPosition`, noise left out.
  glm::vec3 RestPosition(const glm::vec3& targetPosition) const;
  // The noise stage's offset at game time `time`.
  glm::vec3 NoiseOffset(double time) const;

  CameraBodyStage body;
  CameraNoiseStage noise;

 private:
  ObjectRef _follow;
};

}  // namespace gloop
