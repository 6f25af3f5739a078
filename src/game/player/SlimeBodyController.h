// Moves and turns the slime's body under the joystick: quick to speed up, stops dead, turns slowly.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Fields.h"

namespace gloop {

class Animator;
class Input;
class Rigidbody;
class Scene;
class SlimePlayerController;
class Transform;

struct SlimeBodyController {
  SlimePlayerController* playerController = nullptr;
  // The body that turns; the slime's own object when not set.
  ObjectRef bodyTransform;
  // Where the tentacles are rooted.
  ObjectRef tentacleSpawnBone;
  // A slowly following copy of the stick direction; the body turns toward it, not toward the stick.
  glm::vec3 inertia{0.0f};

  void VisitFields(FieldVisitor& v) {
    v("bodyTransform", bodyTransform);
    v("tentacleSpawnBone", tentacleSpawnBone);
    if (v.Dumping()) v("inertia", inertia);
  }

  // One physics step while the slime is alive. `body` may be null (a slime without physics stands still).
  void UpdateBody(const Input& input, float speed, Rigidbody* body, Animator* bodyAnimator, Transform* tentacleRoot);

  // Degrees from the body's forward to `direction` about world up, positive to the right (clockwise
  // seen from above), in (-180, 180].
  static float SignedAngle(const glm::vec3& forward, const glm::vec3& direction);
};

}  // namespace gloop
