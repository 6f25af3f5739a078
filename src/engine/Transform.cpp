/*
 * Keeps position, rotation and scale relative to the parent and derives every world value by
 * walking up the parents on each call. Nothing is cached, so a moved parent shows in its children
 * at once, at a cost that grows with depth. World setters go the other way, converting through the
 * parent's inverse and storing the local result. Forward is +Z, up +Y and right +X.
 */
#include "engine/Transform.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"

namespace gloop {

Transform* Transform::Parent() const {
  GameObject* parent = _owner->Parent();
  return parent ? &parent->transform() : nullptr;
}

glm::quat Transform::LocalRotation() const {
  // glm's constructor takes w first.
  return glm::quat(_localRotation.w, _localRotation.x, _localRotation.y, _localRotation.z);
}

void Transform::SetLocalRotation(const glm::quat& r) { _localRotation = glm::normalize(r); }

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Read right to left: roll about Z, then pitch about X, then yaw about Y. ToEuler depends on
  // this order.
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // Inverse of FromEuler (yaw * pitch * roll): read pitch from the rotated forward/up axes.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Matrices are indexed by column, so m[2] is the rotated forward axis. A pitch of 30 degrees
  // gives it y = -0.5, hence the sign.
  float sinPitch = -m[2][1];
  // Rounding can push the value just past 1, where asin returns NaN.
  sinPitch = glm::clamp(sinPitch, -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::abs(sinPitch) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold roll into yaw
    // Near vertical only the combined turn can be read: pitch 90, yaw 50, roll 20 comes back as
    // 90, 30, 0.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(pitch, yaw, roll));
  // Brings negative angles into 0 to 360: -30 becomes 330.
  for (int i = 0; i < 3; ++i)
    if (deg[i] < 0.0f) deg[i] += 360.0f;
  return deg;
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  glm::vec3 f = glm::normalize(forward);
  glm::vec3 u = up;
  // An `up` parallel to forward would make the cross product vanish, so another axis steps in: Y,
  // or Z when forward itself is close to Y.
  if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  glm::vec3 r = glm::normalize(glm::cross(u, f));
  glm::vec3 realUp = glm::cross(f, r);
  // The columns are the images of X, Y and Z, so the result turns +Z onto `forward`.
  glm::mat3 m(r, realUp, f);
  return glm::normalize(glm::quat_cast(m));
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(LocalRotation()); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { _localRotation = FromEuler(degrees); }

glm::mat4 Transform::LocalToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(LocalRotation()) *
                    glm::scale(glm::mat4(1.0f), _localScale);
  Transform* parent = Parent();
  return parent ? parent->LocalToWorld() * local : local;
}

glm::vec3 Transform::Position() const {
  Transform* parent = Parent();
  return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

glm::quat Transform::Rotation() const {
  Transform* parent = Parent();
  return parent ? glm::normalize(parent->Rotation() * LocalRotation()) : LocalRotation();
}

// Multiplies axis by axis and ignores rotation, so it is only approximate when a rotated child
// sits under an unevenly scaled parent.
glm::vec3 Transform::LossyScale() const {
  Transform* parent = Parent();
  return parent ? parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const glm::vec3& world) {
  Transform* parent = Parent();
  _localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const glm::quat& world) {
  Transform* parent = Parent();
  // Parent inverse times world, so that Rotation's parent times local gives `world` again.
  _localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 dir = target - Position();
  // Closer than about 1e-6 units there is no usable direction to normalize, so the rotation stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, up));
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }

void Transform::Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(Rotation()) * world;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  // Scale, rotate, then offset: with position (10,0,0), scale 2 and no rotation, (1,0,0) becomes
  // (12,0,0).
  glm::vec3 p = _localPosition + LocalRotation() * (_localScale * local);
  Transform* parent = Parent();
  return parent ? parent->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  Transform* parent = Parent();
  // Ancestors are undone first, the reverse of TransformPoint.
  glm::vec3 p = parent ? parent->InverseTransformPoint(world) : world;
  glm::vec3 local = glm::inverse(LocalRotation()) * (p - _localPosition);
  // An axis scaled to zero has lost its coordinate, so it yields 0 instead of a division by zero.
  for (int i = 0; i < 3; ++i) local[i] = _localScale[i] != 0.0f ? local[i] / _localScale[i] : 0.0f;
  return local;
}

}  // namespace gloop
