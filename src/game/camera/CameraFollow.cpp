/*
 * Eases the camera's height toward a goal that grows with the slime's speed and the stick's push.
 * Only the y of currentOffset reaches the rig.
 */
#include "game/camera/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/camera/VirtualCamera.h"
#include "game/core/GameManager.h"
#include "game/player/SlimePlayerController.h"

namespace gloop {

void CameraFollow::VisitFields(FieldVisitor& v) {
  v("Player", Player);
  v("offset", offset);
  v("heightSpeed", heightSpeed, AtLeast(0));
  v("_virtualCamera", _virtualCamera);
  if (v.Dumping()) v("currentOffset", currentOffset);
}

SlimePlayerController* CameraFollow::Slime() const {
  if (SlimePlayerController* slime = Player.Get()) return slime;
  return dynamic_cast<SlimePlayerController*>(GameManager::Registry(engine()).SlimePlayerController.Get());
}

void CameraFollow::Start() { currentOffset = offset; }

void CameraFollow::Update() {
  SlimePlayerController* slime = Slime();
  if (!slime) return;
  const Rigidbody* body = slime->Body();
  float speed = std::sqrt(body ? glm::length(body->velocity) : 0.0f);
  const Input& input = engine().GetInput();
  // One axis fully pushed gives 0.5; it takes both to reach 1.
  float push = std::min((std::abs(input.Horizontal()) + std::abs(input.Vertical())) / 2.0f, 1.0f);
  // With offset.y 8, speed 9 (root 3) and full push the goal is 8 + 8 * 3 / 3 = 16; without push
  // it stays 8.
  glm::vec3 goal = offset + offset * speed / 3.0f * push;
  // The clamp keeps a step from overshooting the goal.
  currentOffset += (goal - currentOffset) * std::clamp(heightSpeed, 0.0f, 1.0f);

  VirtualCamera* rig = _virtualCamera.Get();
  if (!rig) rig = gameObject().GetComponent<VirtualCamera>();
  if (rig) rig->body.followHeight = currentOffset.y;
}

}  // namespace gloop
