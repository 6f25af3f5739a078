// Position, rotation and scale of a scene object relative to its parent, and their world values.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gloop {

class GameObject;

// Axes follow the game's convention: +X right, +Y up, +Z forward. Rotations are unit quaternions;
// Euler angles are degrees applied Z, then X, then Y (roll, pitch, yaw), the order designers author in.
class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}

  GameObject& Owner() const { return *_owner; }
  Transform* Parent() const;

  const glm::vec3& LocalPosition() const { return _localPosition; }
  const glm::quat& LocalRotation() const { return _localRotation; }
  const glm::vec3& LocalScale() const { return _localScale; }
  void SetLocalPosition(const glm::vec3& p) { _localPosition = p; }
  void SetLocalRotation(const glm::quat& r) { _localRotation = glm::normalize(r); }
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

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

  // Turns so that Forward points at the target; `up` picks the roll. Does nothing when the target is here.
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
  void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

  glm::mat4 LocalToWorld() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(Rotation()) * world; }

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& q);
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

 private:
  GameObject* _owner;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
};

}  // namespace gloop
