// Keeps the physics world in step with the scene: creates and places colliders and bodies, steps
// the world on the fixed step, writes bodies back and sends trigger enter and exit to components.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/physics/PhysicsWorld.h"

namespace gloop {

class Collider;
class GameObject;
class Rigidbody;
class Scene;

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
  void Create(Rigidbody& b);
  void Sync();
  void SyncPose(Collider& c, const Rigidbody* body);
  void WriteBack(Rigidbody& b);
  void Dispatch();
  void Send(GameObject& to, Collider& other, bool enter);

  // Tracked in the order they were first switched on, which is the order they are created in.
  struct TrackedBody {
    ComponentId component;
    BodyId body;             // null until created
    // The component itself: its OnDestroy untracks it before it is freed, so this never dangles,
    // and the sync of a crowd does not look every body up again.
    Rigidbody* rigidbody = nullptr;
    bool writeBack = false;  // the world refused a value at the last sync: its own is copied back
  };
  struct TrackedCollider {
    ComponentId component;
    // Created on its body's own object: placed together with the body, whose object is at hand.
    bool ridesBody = false;
  };

  Scene& _scene;
  PhysicsWorld _world;
  std::vector<TrackedCollider> _colliders;
  std::vector<TrackedBody> _bodies;
  std::unordered_map<ColliderId, ComponentId> _byCollider;
};

}  // namespace gloop
