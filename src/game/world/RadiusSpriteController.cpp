/*
 * Eases the ring's local scale toward a target by a limited amount each physics step. SetRadius
 * only sets the target, and hiding the ring makes zero the goal, so it shrinks away and grows
 * back.
 */
#include "game/world/RadiusSpriteController.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Fields.h"
#include "engine/Transform.h"

namespace gloop {

void RadiusSpriteController::VisitFields(FieldVisitor& v) {
  v("_baseRadius", _baseRadius);
  v("_scaleChangeSpeed", _scaleChangeSpeed);
  v("_rotationSpeed", _rotationSpeed);
  v("rotateAniamtion", rotateAniamtion);
  if (v.Dumping()) {
    v("_targetRadius", _targetRadius);
    v("_visible", _visible);
  }
}

void RadiusSpriteController::SetRadius(float radius) {
  _targetRadius = radius;
  // A radius of 10 with a base of 5 gives scale 2; _baseRadius must not be zero.
  _targetScale = glm::vec3(radius / _baseRadius);
}

void RadiusSpriteController::FixedUpdate() {
  Transform& pose = transform();
  glm::vec3 goal = _visible ? _targetScale : glm::vec3(0.0f);
  glm::vec3 scale = pose.LocalScale();
  glm::vec3 toGoal = goal - scale;
  float distanceSquared = glm::dot(toGoal, toGoal);
  if (distanceSquared >= 1e-10f) {
    float distance = std::sqrt(distanceSquared);
    // The step is measured along the diagonal: from scale 1 to 2 the distance is about 1.73, or 35
    // steps of 0.05. The last step lands exactly on the goal.
    pose.SetLocalScale(distance <= _scaleChangeSpeed ? goal : scale + toGoal / distance * _scaleChangeSpeed);
  }
  if (rotateAniamtion && _visible)
    pose.SetLocalRotation(pose.LocalRotation() * glm::angleAxis(glm::radians(_rotationSpeed), glm::vec3(0, 1, 0)));
}

}  // namespace gloop
