// Position, rotation and scale of a scene object relative to its parent, and their world values.
#pragma once

#include <glm/fwd.hpp>
#include <glm/vec3.hpp>

#include "engine/StoredRotation.h"

namespace gloop {

class GameObject;

// Axes follow the game's convention: +X right, +Y up, +Z forward. Rotations are unit quaternions;
// Euler angles are degrees applied Z, then X, then Y (roll, pitch, yaw), the order designers author in.
// Every component includes this, so the quaternion math lives in Transform.cpp: a file that turns
// things includes glm/gtc/quaternion.hpp itself.
class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}

  GameObject& Owner() const { return *_owner; }
  Transform* Parent() const;

  const glm::vec3& LocalPosition() const { return _localPosition; }
  glm::quat LocalRotation() const;
  const glm::vec3& LocalScale() const { return _localScale; }
  void SetLocalPosition(const glm::vec3& p) { _localPosition = p; }
  void SetLocalRotation(const glm::quat& r);
  void SetLocalScale(const glm::vec3& s) { _localScale = s; }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);

  glm::vec3 Forward() const;
  glm::vec3 Up() const;
  glm::vec3 Right() const;

  // Turns so that Forward points at the target; `up` picks the roll. Does nothing when the target is here.
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
  void Translate(const glm::vec3& worldOffset);

  glm::mat4 LocalToWorld() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& q);
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

 private:
  GameObject* _owner;
  glm::vec3 _localPosition{0.0f};
  StoredRotation _localRotation;
  glm::vec3 _localScale{1.0f};
};

}  // namespace gloop
