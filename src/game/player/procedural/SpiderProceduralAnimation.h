// Walks a many-legged body without animation data: feet stay planted, the one lagging most steps
// ahead along the motion, and the body tilts to the ground under its feet.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class SpiderProceduralAnimation : public Component {
  GLOOP_COMPONENT(SpiderProceduralAnimation)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;

  // The ground under `point` along the body's up direction `up`, and its normal; the point itself
  // (normal zero) when the probe meets nothing.
  struct Ground {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
  };
  Ground GroundPoint(const glm::vec3& point, const glm::vec3& up) const;
  // The leg whose step is under way, or -1.
  int SteppingLeg() const { return legMoving.empty() || !legMoving[0] ? -1 : _stepLeg; }

  // The IK targets of the feet; the rig bends each leg toward its target.
  std::vector<ObjectRef> legTargets;
  float stepSize = 1.0f;
  // Intermediate physics steps of one foot step; also the velocity and tilt smoothing.
  int32_t smoothness = 1;
  float stepHeight = 0.1f;
  bool bodyOrientation = true;
  float raycastRange = 1.0f;
  float velocityMultiplier = 15.0f;

  std::vector<glm::vec3> defaultLegPositions;
  std::vector<glm::vec3> lastLegPositions;
  // Only the first element is read: one foot steps at a time for the whole body.
  std::vector<bool> legMoving;
  int32_t nbLegs = 0;
  glm::vec3 velocity{0.0f}, lastVelocity{0.0f};
  glm::vec3 lastBodyPos{0.0f}, lastBodyUp{0.0f, 1.0f, 0.0f};

 private:
  GameObject* Target(int leg) const;
  void SetTarget(int leg, const glm::vec3& position);
  void StartStep(int leg, const glm::vec3& to);
  // One more intermediate point of the step under way, or its end.
  void AdvanceStep();
  void TiltBody();

  int _stepLeg = -1;
  int _stepIndex = 0;  // intermediate points set so far
  glm::vec3 _stepFrom{0.0f}, _stepTo{0.0f};
};

}  // namespace gloop
