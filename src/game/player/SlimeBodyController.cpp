/*
 * Turns one physics step of stick input into velocity, animator parameters, a body rotation and
 * the tentacle root's position. Velocity follows the stick directly, while the rotation follows
 * inertia, which itself trails the stick, so turning is smoothed twice. UpdateBody needs
 * playerController set beforehand, because the scene and the fallback transform come from it.
 */
#include "game/player/SlimeBodyController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render_model/Animator.h"
#include "game/player/SlimePlayerController.h"

namespace gloop {

namespace {

// Normalised linear blend that takes the short way round, so the body never spins the long way.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
  // q and -q are the same rotation, so the flip changes only the path of the blend, not its end.
  if (glm::dot(from, to) < 0.0f) to = -to;
  glm::quat q(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
              from.z + (to.z - from.z) * t);
  float length = glm::length(q);
  // Opposite inputs can cancel to zero length; keeping `from` avoids a division by zero.
  return length > 0.0f ? q / length : from;
}

}  // namespace

float SlimeBodyController::SignedAngle(const glm::vec3& forward, const glm::vec3& direction) {
  glm::vec2 f(forward.x, forward.z), d(direction.x, direction.z);
  // With +X right and +Z forward, a turn to the right is clockwise seen from above.
  float cross = f.y * d.x - f.x * d.y;
  float dot = glm::dot(f, d);
  // Forward (0, 0, 1) and direction (1, 0, 0) give cross 1 and dot 0, so the result is 90: a right
  // turn.
  return glm::degrees(std::atan2(cross, dot));
}

void SlimeBodyController::UpdateBody(const Input& input, float speed, Rigidbody* body, Animator* bodyAnimator,
                                     Transform* tentacleRoot) {
  Scene& scene = playerController->scene();
  GameObject* turning = bodyTransform.Get(scene);
  Transform& bodyPose = turning ? turning->transform() : playerController->transform();

  glm::vec3 d(input.Horizontal(), 0.0f, input.Vertical());
  if (glm::length(d) == 0.0f) {
    if (body) body->velocity = glm::vec3(0.0f);
    if (bodyAnimator) bodyAnimator->SetBool("isMoving", false);
  } else {
    // Each step closes a tenth of the gap: at speed 5 with the stick fully right, x goes 0, 0.5,
    // 0.95.
    if (body) body->velocity += (d * speed - body->velocity) * 0.1f;
    inertia += (d - inertia) * 0.025f;
    if (bodyAnimator) {
      bodyAnimator->SetBool("isMoving", true);
      float a = SignedAngle(bodyPose.Forward(), d);
      // Maps -45..45 degrees onto 0..1, with straight ahead at 0.5; a sharper turn stays at the
      // end value.
      bodyAnimator->SetFloat("Direction", std::clamp((a + 45.0f) / 90.0f, 0.0f, 1.0f));
    }
  }

  // Inertia is kept when the stick is released, so a standing body goes on turning toward its last
  // direction. Near-zero inertia has no direction to look along and is skipped.
  if (glm::dot(inertia, inertia) >= 1e-10f)
    bodyPose.SetRotation(Nlerp(bodyPose.Rotation(), Transform::LookRotation(inertia, {0, 1, 0}), 0.1f));

  if (tentacleRoot)
    if (GameObject* bone = tentacleSpawnBone.Get(scene)) tentacleRoot->SetPosition(bone->transform().Position());
}

}  // namespace gloop
