/*
 * Connects collider and rigid body components to the physics scene. Enabling registers a
 * component, destroying it unregisters it, and Describe turns a collider's fields into a
 * definition. Disabling a collider switches it off in the world but keeps its id, so enabling can
 * switch it on again.
 */
#include "engine/physics/PhysicsComponents.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsScene.h"

namespace gloop {

void Collider::VisitCommon(FieldVisitor& v) {
  v("isTrigger", isTrigger);
  v("center", center);
}

void Collider::OnEnable() {
  PhysicsScene& physics = engine().Physics();
  physics.Track(*this);
  // The id may still be null after tracking, and then there is nothing to switch on.
  if (_id) physics.World().SetEnabled(_id, true);
}

void Collider::OnDisable() {
  if (_id) engine().Physics().World().SetEnabled(_id, false);
}

void Collider::OnDestroy() { engine().Physics().Untrack(*this); }

Rigidbody* Collider::AttachedRigidbody() const { return static_cast<Rigidbody*>(scene().Resolve(_bodyComponent)); }

void SphereCollider::VisitFields(FieldVisitor& v) {
  VisitCommon(v);
  v("radius", radius, AtLeast(0));
}
float SphereCollider::WorldRadius() const {
  glm::vec3 scale = glm::abs(transform().LossyScale());
  // Absolute values make mirrored objects work: radius 0.5 with scale (1, -3, 2) gives 1.5.
  return radius * std::max({scale.x, scale.y, scale.z});
}
void SphereCollider::Describe(ColliderDef& def) const {
  def.shape = ShapeType::Sphere;
  def.radius = radius;
}

void BoxCollider::VisitFields(FieldVisitor& v) {
  VisitCommon(v);
  v("size", size);
}
void BoxCollider::Describe(ColliderDef& def) const {
  def.shape = ShapeType::Box;
  // Size is the full edge length, so 1 becomes 0.5; scale is left out because the pose scale
  // multiplies the definition's sizes.
  def.halfExtents = 0.5f * size;
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
  VisitCommon(v);
  v("radius", radius, AtLeast(0));
  v("height", height, AtLeast(0));
  v("direction", direction, InRange(0, 2));
}
void CapsuleCollider::Describe(ColliderDef& def) const {
  def.shape = ShapeType::Capsule;
  def.radius = radius;
  def.height = height;
  // Values other than 0 and 2 fall back to the y axis.
  def.axis = direction == 0 ? CapsuleAxis::X : direction == 2 ? CapsuleAxis::Z : CapsuleAxis::Y;
}

void Rigidbody::VisitFields(FieldVisitor& v) {
  v("isKinematic", isKinematic);
  v("velocity", velocity);
}
void Rigidbody::OnEnable() {
  engine().Physics().Track(*this);
  _resync = true;
}
void Rigidbody::OnDisable() {}
void Rigidbody::OnDestroy() { engine().Physics().Untrack(*this); }

}  // namespace gloop
