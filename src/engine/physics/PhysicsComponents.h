// Colliders and rigid bodies as scene components. A collider with no rigid body in its object or
// parents is static (walls, floors, room volumes); one under a rigid body moves with it.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/StoredRotation.h"

namespace gloop {

class FieldVisitor;
class PhysicsScene;
struct ColliderDef;
class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // shape centre in the object's space

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  ColliderId PhysicsId() const { return _id; }
  // The rigid body this collider moves with, if any.
  Rigidbody* AttachedRigidbody() const;

 protected:
  void VisitCommon(FieldVisitor& v);
  virtual void Describe(ColliderDef& def) const = 0;

 private:
  friend class PhysicsScene;
  ColliderId _id;
  ComponentId _bodyComponent;
  glm::vec3 _lastPosition{0.0f}, _lastScale{1.0f};
  StoredRotation _lastRotation;
};

class SphereCollider : public Collider {
  GLOOP_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;
  void VisitFields(FieldVisitor& v) override;
  // The radius as the physics places it: times the largest scale axis of the object.
  float WorldRadius() const;

 protected:
  void Describe(ColliderDef& def) const override;
};

class BoxCollider : public Collider {
  GLOOP_COMPONENT(BoxCollider)
 public:
  glm::vec3 size{1.0f};
  void VisitFields(FieldVisitor& v) override;

 protected:
  void Describe(ColliderDef& def) const override;
};

class CapsuleCollider : public Collider {
  GLOOP_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // axis along the capsule: 0 x, 1 y, 2 z
  void VisitFields(FieldVisitor& v) override;

 protected:
  void Describe(ColliderDef& def) const override;
};

// Moves its object by `velocity` on the fixed step; walls push it back unless it is kinematic.
class Rigidbody : public Component {
  GLOOP_COMPONENT(Rigidbody)
 public:
  bool isKinematic = false;
  glm::vec3 velocity{0.0f};
  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  BodyId PhysicsId() const { return _id; }

 private:
  friend class PhysicsScene;
  // All the sync reads of the component shares the line of its base (its velocity and id); what it
  // last gave the world and the colliders riding it are kept in the physics scene's entry.
  BodyId _id;
  bool _tracked = false;
  // Switched off, the body is not synced; coming back, it takes its object's pose whatever it was.
  bool _resync = false;
};

}  // namespace gloop
