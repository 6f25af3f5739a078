// Keeps the physics world in step with the scene: creates and places colliders and bodies, steps
// the world on the fixed step, writes bodies back and sends trigger enter and exit to components.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Handle.h"
#include "engine/physics/PhysicsWorld.h"

namespace gloop {

class Collider;
class GameObject;
class Rigidbody;
class Scene;
class Transform;

class PhysicsScene {
 public:
  explicit PhysicsScene(Scene& scene) : _scene(scene) {}

  PhysicsWorld& World() { return _world; }
  void Step(float dt);

  // The collider component behind a physics id, or null once it is gone.
  Collider* Find(ColliderId id) const;
  // Ray cast returning the hit collider's component too.
  struct Hit {
    RaycastHit hit;
    Collider* collider;
  };
  std::optional<Hit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             uint32_t layerMask = ~0u, bool includeTriggers = false);
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask = ~0u,
                                       bool includeTriggers = false);

 private:
  friend class Collider;
  friend class Rigidbody;
  void Track(Collider& c);
  void Track(Rigidbody& b);
  void Untrack(Collider& c);
  void Untrack(Rigidbody& b);
  // True when the collider rides its tracked body on the body's own object.
  bool Create(Collider& c);
  void Sync();
  void SyncPose(Collider& c, const Rigidbody* body);
  void Dispatch();
  void Send(GameObject& to, Collider& other, bool enter);

  // A collider created on its body's own object while the body was tracked: placed with the body.
  // It leaves its entry when it is destroyed (its OnDestroy untracks it), so the pointer never
  // dangles. The pose it was last given sits here: riding its own object it only ever changes scale.
  struct Rider {
    Collider* collider = nullptr;
    ComponentId component;
    ColliderId id;
    glm::vec3 lastScale{1.0f};
  };
  // Tracked in the order they were first switched on, which is the order they are created in. What
  // the sync of a crowd compares sits in this one array, read in order, instead of in each body and
  // collider: only the body's velocity and its object's pose are fetched.
  struct TrackedBody {
    ComponentId component;
    BodyId body;             // null until created
    // The component itself: its OnDestroy untracks it before it is freed, so this never dangles,
    // and the sync of a crowd does not look every body up again.
    Rigidbody* rigidbody = nullptr;
    const Transform* transform = nullptr;  // of the body's object, which never changes
    bool writeBack = false;  // the world refused a value at the last sync: its own is copied back
    // What the world was last given or copied back.
    glm::vec3 lastPosition{0.0f}, lastVelocity{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Rider rider;                    // the usual creature's one collider
    std::vector<Rider> moreRiders;  // any others, in creation order after `rider`
  };
  struct TrackedCollider {
    ComponentId component;
    // Created on its body's own object: placed together with the body, whose object is at hand.
    bool ridesBody = false;
  };
  TrackedBody* EntryOf(ComponentId body);
  // `entry` is null for a body not tracked yet.
  void Create(Rigidbody& b, TrackedBody* entry);
  void AddRider(TrackedBody& entry, Collider& c, const glm::vec3& scale);
  void SyncRider(Rider& r, const Transform& t);
  void WriteBack(TrackedBody& entry);

  Scene& _scene;
  PhysicsWorld _world;
  std::vector<TrackedCollider> _colliders;
  std::vector<TrackedBody> _bodies;
  std::unordered_map<ColliderId, ComponentId> _byCollider;
};

}  // namespace gloop
