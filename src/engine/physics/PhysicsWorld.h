// The game's physics: colliders, triggers, ray casts and simple bodies that walls stop.
#pragma once

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/physics/BodyContact.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/ColliderDef.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/TriggerEvent.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gloop {

struct PhysicsWorldDef {
  float cellSize = 4.0f;  // metres; a few times the size of a typical creature
  glm::vec3 gravity{0.0f};
  int pushIterations = 4;  // passes that push bodies out of walls; corners need more than one
  // A collider that moved further than this in one step was placed, not moved: it does not sweep
  // through the triggers in between. 5 m covers 250 m/s at 0.02 s steps.
  float maxSweepDistance = 5.0f;
};

// Knows nothing of scene objects: every collider carries an owner id and a user pointer, and the
// scene layer pushes poses of moving colliders before each Step and reads bodies back after it.
//
// A Step: bodies move by their velocity, attached colliders follow, non-kinematic bodies are pushed
// out of solid colliders, then trigger overlaps are compared with the previous step's. A trigger
// pair needs a trigger on one side, colliding layers, a non-static side and not one body for both
// (a creature's sensor never reports its own solid). A moving
// collider is swept along its path this step, so a body crossing a trigger between two steps still
// enters and exits it once (both in the same step). Sweeps follow straight lines between step poses
// and ignore rotation; a body faster than maxSweepDistance per step is taken to have jumped.
// Solid contacts are not swept: a body moving more than its own radius per step can pass a thin wall.
//
// Nothing here is raised to the scene during Step except OnBodyContact, and the world refuses
// edits until Step returns. Everything is deterministic: same calls, same results and event order.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(const PhysicsWorldDef& def = {});
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Returns a null id (and logs why) for a bad layer, size, or body.
  ColliderId CreateCollider(const ColliderDef& def);
  // A collider inside a trigger reports its exit on the next Step, under this (then stale) id.
  void DestroyCollider(ColliderId id);
  // World pose; for a collider on a body, the pose relative to the body. Scale multiplies sizes.
  void SetPose(ColliderId id, const glm::vec3& position, const glm::quat& rotation,
               const glm::vec3& scale = glm::vec3(1.0f));
  // A disabled collider takes part in nothing; one inside a trigger exits on the next Step.
  void SetEnabled(ColliderId id, bool enabled);
  bool IsEnabled(ColliderId id) const;
  bool IsValid(ColliderId id) const;
  ObjectId GetOwner(ColliderId id) const;
  void* GetUser(ColliderId id) const;
  size_t ColliderCount() const { return _colliders.Count(); }

  BodyId CreateBody(const BodyDef& def);
  // Its colliders stay where they are and become moving colliders the scene places with SetPose.
  void DestroyBody(BodyId id);
  bool IsValid(BodyId id) const;
  // Asks memory for the body, which a sync of many bodies sets a few bodies later.
  void PrefetchBody(BodyId id) const;
  glm::vec3 GetBodyPosition(BodyId id) const;
  glm::quat GetBodyRotation(BodyId id) const;
  glm::vec3 GetBodyVelocity(BodyId id) const;
  // A jump: the body does not sweep through triggers between its old and new place. The setters
  // return false when they keep the last value (no such body, a non-finite value).
  bool SetBodyPosition(BodyId id, const glm::vec3& position);
  void SetBodyRotation(BodyId id, const glm::quat& rotation);
  bool SetBodyVelocity(BodyId id, const glm::vec3& velocity);
  // True when the last Step moved the body or changed its velocity (gravity, a push, its own
  // velocity); a body the game carries and that met nothing is left as it was.
  bool BodyChangedInLastStep(BodyId id) const {
    // Asked of every body after each step: a byte per slot, so the bodies themselves stay in memory.
    return id.index < _changedBySlot.size() && _changedBySlot[id.index] && FindBody(id);
  }

  // Symmetric. Decides trigger pairs and body-versus-collider contacts; queries use masks instead.
  void SetLayerCollision(uint32_t a, uint32_t b, bool collide);
  bool LayersCollide(uint32_t a, uint32_t b) const;
  void SetGravity(const glm::vec3& gravity);

  void Step(float dt);
  bool IsStepping() const { return _stepping; }

  // Enter and exit events of the last Step, sorted by (trigger, other); for one pair an enter
  // comes before its exit.
  const std::vector<TriggerEvent>& TriggerEvents() const { return _triggerEvents; }
  // Solid contacts of the last Step, one per (body collider, other collider), sorted by that pair.
  const std::vector<BodyContact>& BodyContacts() const { return _bodyContacts; }
  // Raised inside Step for each of BodyContacts() once pushing is done. The world is locked:
  // queue any change and apply it after Step returns.
  Event<const BodyContact&> OnBodyContact;

  // Nearest hit along the ray (direction need not be unit; ties go to the lower id). Colliders the
  // ray starts inside are not hit.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    uint32_t layerMask = ~0u, bool includeTriggers = false) const;
  // Colliders overlapping the ball, sorted by id.
  std::vector<ColliderId> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask = ~0u,
                                        bool includeTriggers = false) const;

  // Debug check that the grid, bodies and overlap records agree with the colliders.
  bool Validate() const;

 private:
  struct Collider {
    ColliderDef def;
    glm::vec3 position{0.0f};
    glm::quat rotation = glm::identity<glm::quat>();
    glm::vec3 scale{1.0f};
    shapes::WorldShape shape;
  };
  // What the trigger pass reads of every collider it meets, one cache line per collider slot: a
  // crowd standing in its room meets the room's trigger every step, and the whole collider would
  // take five lines. Kept in step with the collider wherever it changes.
  enum HotFlags : uint8_t {
    kHotEnabled = 1,
    kHotTrigger = 2,
    kHotStatic = 4,
    kHotSweepValid = 8,  // false until the collider has lived through a step, or after a jump
    kHotMoved = 16,      // placed or pushed since the last step ended: listed in _moved
    kHotRound = 32,      // a sphere or capsule with a radius
    kHotUprightBox = 64  // a box turned by nothing: its bounds are the box itself
  };
  struct alignas(64) ColliderHot {
    shapes::Aabb bounds;
    glm::vec3 center{0.0f};     // of the placed shape
    glm::vec3 sweepFrom{0.0f};  // shape centre at the end of the last step
    BodyId body{};
    uint8_t layer = 0;
    uint8_t flags = 0;
  };
  // A body's colliders in creation order. A creature has one or two: they are kept in the body
  // itself, so moving a crowd does not fetch a list from elsewhere for every body.
  class BodyColliders {
   public:
    const ColliderId* begin() const { return _heap.empty() ? _inline : _heap.data(); }
    const ColliderId* end() const { return begin() + _size; }
    void push_back(ColliderId id);
    void erase(ColliderId id);  // a listed one

   private:
    static constexpr uint32_t kInline = 2;
    ColliderId _inline[kInline];
    uint32_t _size = 0;
    std::vector<ColliderId> _heap;  // all of them, once more came than fit inline
  };
  struct Body {
    BodyDef def;
    BodyColliders colliders;
    bool pushed = false;                // moved by the last push pass, so it must be checked again
    bool changed = false;               // the last Step moved it or changed its velocity
    bool coasting = false;              // kinematic with a velocity: listed in _coasting
  };
  // One trigger pair; `trigger` and `other` as in TriggerEvent.
  struct Overlap {
    ColliderId trigger{};
    ColliderId other{};
    ObjectId triggerOwner{};
    ObjectId otherOwner{};
    bool touching = false;  // true at the end of the step; false if only met on the way
  };

  bool RefuseDuringStep(std::string_view operation) const;
  Collider* FindCollider(ColliderId id, std::string_view operation);
  Body* FindBody(BodyId id, std::string_view operation);
  const Body* FindBody(BodyId id) const;
  void Place(ColliderId id, Collider& c);
  void PlaceBodyColliders(const Body& body);
  void ShiftBody(BodyId id, Body& body, const glm::vec3& delta);
  void MarkMoved(ColliderId id);
  void SetHotShape(ColliderId id, const shapes::WorldShape& shape);
  static void SetFlag(ColliderHot& h, uint8_t flag, bool on) { h.flags = on ? uint8_t(h.flags | flag) : uint8_t(h.flags & ~flag); }
  void MarkChanged(BodyId id, Body& body);
  void Coast(BodyId id, Body& body);
  bool Solid(const Collider& c) const { return c.def.enabled && !c.def.isTrigger; }

  void MoveBodies(float dt);
  void PushBodiesOutOfWalls();
  void UpdateTriggers();
  glm::vec3 SweepOf(const ColliderHot& c) const;
  void EndStep();

  PhysicsWorldDef _def;
  HandlePool<Collider, ColliderId> _colliders;
  HandlePool<Body, BodyId> _bodies;
  BroadPhaseGrid _grid;
  std::array<uint32_t, 32> _layerMatrix;
  bool _stepping = false;

  // A crowd's step only reaches what can take part: most creatures rest or stand off-stage, and
  // every collider or body touched costs a trip to memory.
  std::vector<ColliderHot> _hot;      // by collider slot index
  std::vector<ColliderId> _triggers;  // every trigger, enabled or not
  std::vector<ColliderId> _moved;     // colliders placed or pushed since the last step ended
  std::vector<BodyId> _freeBodies;    // bodies walls push, in slot order (the order pushes are done in)
  std::vector<BodyId> _coasting;      // kinematic bodies that were given a velocity
  std::vector<BodyId> _changed;       // bodies the last step changed
  std::vector<uint8_t> _changedBySlot;

  std::vector<Overlap> _overlaps;  // touching trigger pairs after the last step, sorted
  std::vector<TriggerEvent> _triggerEvents;
  std::vector<BodyContact> _bodyContacts;

  // Scratch kept between calls so a step allocates nothing once warmed up. Queries have their own,
  // so a contact handler may query while Step is between phases.
  std::vector<ColliderId> _candidates;
  mutable std::vector<ColliderId> _queryCandidates;
  mutable std::vector<uint32_t> _rayStamps;  // by collider index: last ray that tested it
  mutable uint32_t _rayStamp = 0;
  std::vector<Overlap> _currentOverlaps;
  struct ContactKey {
    uint64_t pair;
    uint32_t order;  // index into _contactLog
  };
  std::vector<BodyContact> _contactLog;  // every push of this step, in push order
  std::vector<ContactKey> _contactOrder;
};

}  // namespace gloop
