#include "engine/physics/PhysicsWorld.h"

#include "engine/Log.h"
#include "engine/Prefetch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace gloop {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool Finite(float f) { return std::isfinite(f); }

// A usable rotation, or nothing: authored quaternions drift off unit length, zero ones are bad data.
std::optional<glm::quat> UnitRotation(const glm::quat& q) {
  if (!Finite(q)) return std::nullopt;
  float len = glm::length(q);
  if (len < 1e-6f) return std::nullopt;
  return q / len;
}

// Bodies are pushed this far clear of what they hit. Stopping exactly at the surface leaves them
// touching by a rounding error, which the next pass would push again for nothing.
constexpr float kSkin = 1e-4f;

// Drops the part of the velocity that runs into the surface, keeping the slide along it.
void RemoveApproach(glm::vec3& velocity, const glm::vec3& normal) {
  float into = glm::dot(velocity, normal);
  if (into < 0.0f) velocity -= normal * into;
}

void Fail(std::string_view operation, const std::string& why) {
  Log::Error("PhysicsWorld::" + std::string(operation) + ": " + why);
}

// A round shape whose bounds lie strictly inside an upright box has the ends of its core inside the
// box, so the two overlap, as Intersects finds from the shapes themselves: a creature deep in its
// room is settled without reading its shape.
template <class Hot>
bool RoundInsideUprightBox(const Hot& box, const Hot& round, uint8_t uprightBox, uint8_t isRound) {
  return (box.flags & uprightBox) && (round.flags & isRound) &&
         glm::all(glm::greaterThan(round.bounds.min, box.bounds.min)) &&
         glm::all(glm::lessThan(round.bounds.max, box.bounds.max));
}

template <class T>
bool PairLess(const T& a, const T& b) {
  return std::tie(a.trigger, a.other) < std::tie(b.trigger, b.other);
}

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsWorldDef& def) : _def(def), _grid(def.cellSize) {
  _layerMatrix.fill(~0u);
  if (!(def.cellSize > 0.0f) || !Finite(def.cellSize)) Fail("PhysicsWorld", "cell size must be positive, using 4 m");
  _def.cellSize = _grid.CellSize();
  _def.pushIterations = std::max(1, def.pushIterations);
  if (!Finite(def.gravity)) _def.gravity = glm::vec3(0.0f);
}

bool PhysicsWorld::RefuseDuringStep(std::string_view operation) const {
  if (!_stepping) return false;
  Log::Error("PhysicsWorld::" + std::string(operation) +
             " refused during Step: queue the change and apply it after Step returns");
  return true;
}

PhysicsWorld::Collider* PhysicsWorld::FindCollider(ColliderId id, std::string_view operation) {
  Collider* c = _colliders.Get(id);
  if (!c) Log::Warning("PhysicsWorld::" + std::string(operation) + ": no such collider (destroyed or never made)");
  return c;
}

PhysicsWorld::Body* PhysicsWorld::FindBody(BodyId id, std::string_view operation) {
  Body* b = _bodies.Get(id);
  if (!b) Log::Warning("PhysicsWorld::" + std::string(operation) + ": no such body (destroyed or never made)");
  return b;
}

const PhysicsWorld::Body* PhysicsWorld::FindBody(BodyId id) const { return _bodies.Get(id); }

void PhysicsWorld::Place(ColliderId id, Collider& c) {
  glm::vec3 position = c.position;
  glm::quat rotation = c.rotation;
  if (const Body* body = FindBody(c.def.body)) {
    position = body->def.position + body->def.rotation * c.position;
    rotation = body->def.rotation * c.rotation;
  }
  c.shape = shapes::Place(c.def, position, rotation, c.scale);
  SetHotShape(id, c.shape);
  MarkMoved(id);
  if (c.def.enabled)
    _grid.Update(id, _hot[id.index].bounds);
  else
    _grid.Remove(id);
}

void PhysicsWorld::SetHotShape(ColliderId id, const shapes::WorldShape& shape) {
  ColliderHot& h = _hot[id.index];
  h.bounds = shapes::Bounds(shape);
  h.center = shape.center;
  SetFlag(h, kHotRound, shape.type != ShapeType::Box && shape.radius > 0.0f);
  SetFlag(h, kHotUprightBox, shape.type == ShapeType::Box && shape.rotation == glm::identity<glm::quat>());
}

void PhysicsWorld::PlaceBodyColliders(const Body& body) {
  for (ColliderId id : body.colliders) Place(id, *_colliders.Get(id));
}

void PhysicsWorld::ShiftBody(BodyId bodyId, Body& body, const glm::vec3& delta) {
  body.def.position += delta;
  body.pushed = true;
  MarkChanged(bodyId, body);
  // Pushes only translate, so the placed shapes move along instead of being placed again.
  for (ColliderId id : body.colliders) {
    Collider& c = *_colliders.Get(id);
    c.shape = shapes::Translated(c.shape, delta);
    SetHotShape(id, c.shape);
    MarkMoved(id);
    if (c.def.enabled) _grid.Update(id, _hot[id.index].bounds);
  }
}

void PhysicsWorld::MarkMoved(ColliderId id) {
  ColliderHot& h = _hot[id.index];
  if (h.flags & kHotMoved) return;
  h.flags |= kHotMoved;
  _moved.push_back(id);
}

void PhysicsWorld::MarkChanged(BodyId id, Body& body) {
  if (body.changed) return;
  body.changed = true;
  _changedBySlot[id.index] = 1;
  _changed.push_back(id);
}

// ---- colliders ----

ColliderId PhysicsWorld::CreateCollider(const ColliderDef& def) {
  constexpr std::string_view op = "CreateCollider";
  if (RefuseDuringStep(op)) return {};
  if (def.layer >= 32) {
    Fail(op, "layer " + std::to_string(def.layer) + " is outside 0..31");
    return {};
  }
  bool sizesOk = Finite(def.radius) && def.radius >= 0.0f && Finite(def.halfExtents) &&
                 glm::all(glm::greaterThanEqual(def.halfExtents, glm::vec3(0.0f))) && Finite(def.height) &&
                 def.height >= 0.0f && Finite(def.offset);
  if (!sizesOk) {
    Fail(op, "sizes and offset must be finite and not negative");
    return {};
  }
  std::optional<glm::quat> rotation = UnitRotation(def.rotation);
  if (!rotation || !Finite(def.position) || !Finite(def.scale)) {
    Fail(op, "initial pose must be finite with a non-zero rotation");
    return {};
  }
  Body* body = nullptr;
  if (def.body) {
    body = _bodies.Get(def.body);
    if (!body) {
      Fail(op, "the body it should attach to does not exist");
      return {};
    }
  }

  Collider c;
  c.def = def;
  if (body) c.def.isStatic = false;  // it moves with its body whatever the def says
  c.position = def.position;
  c.rotation = *rotation;
  c.scale = def.scale;
  ColliderId id = _colliders.Emplace(std::move(c));
  if (body) body->colliders.push_back(id);
  if (def.isTrigger) _triggers.push_back(id);
  if (_rayStamps.size() <= id.index) _rayStamps.resize(id.index + 1, 0);
  if (_hot.size() <= id.index) _hot.resize(id.index + 1);
  ColliderHot& hot = _hot[id.index];
  hot = ColliderHot{};
  hot.body = def.body;
  hot.layer = uint8_t(def.layer);
  const Collider& made = *_colliders.Get(id);
  SetFlag(hot, kHotEnabled, made.def.enabled);
  SetFlag(hot, kHotTrigger, made.def.isTrigger);
  SetFlag(hot, kHotStatic, made.def.isStatic);
  Place(id, *_colliders.Get(id));
  return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
  if (RefuseDuringStep("DestroyCollider")) return;
  Collider* c = _colliders.Get(id);
  if (!c) return;  // destroying twice is harmless: scene teardown may reach a collider by two paths
  if (Body* body = _bodies.Get(c->def.body))
    body->colliders.erase(id);
  if (c->def.isTrigger) _triggers.erase(std::find(_triggers.begin(), _triggers.end(), id));
  _grid.Remove(id);
  _colliders.Remove(id);
  _hot[id.index].flags = 0;
  // Its overlap records stay until the next Step turns them into exits; a stale entry in _moved
  // only meets a switched-off slot, which a new collider resets.
}

void PhysicsWorld::SetPose(ColliderId id, const glm::vec3& position, const glm::quat& rotation,
                           const glm::vec3& scale) {
  constexpr std::string_view op = "SetPose";
  if (RefuseDuringStep(op)) return;
  Collider* c = FindCollider(id, op);
  if (!c) return;
  std::optional<glm::quat> unit = UnitRotation(rotation);
  if (!unit || !Finite(position) || !Finite(scale)) {
    Fail(op, "pose must be finite with a non-zero rotation; keeping the last pose");
    return;
  }
  c->position = position;
  c->rotation = *unit;
  c->scale = scale;
  Place(id, *c);
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
  constexpr std::string_view op = "SetEnabled";
  if (RefuseDuringStep(op)) return;
  Collider* c = FindCollider(id, op);
  if (!c || c->def.enabled == enabled) return;
  c->def.enabled = enabled;
  SetFlag(_hot[id.index], kHotEnabled, enabled);
  // Coming back is an appearance, not a movement from where it was switched off.
  SetFlag(_hot[id.index], kHotSweepValid, false);
  Place(id, *c);
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
  const Collider* c = _colliders.Get(id);
  return c && c->def.enabled;
}
bool PhysicsWorld::IsValid(ColliderId id) const { return _colliders.Get(id) != nullptr; }
ObjectId PhysicsWorld::GetOwner(ColliderId id) const {
  const Collider* c = _colliders.Get(id);
  return c ? c->def.owner : ObjectId{};
}
void* PhysicsWorld::GetUser(ColliderId id) const {
  const Collider* c = _colliders.Get(id);
  return c ? c->def.user : nullptr;
}

// ---- bodies ----

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
  constexpr std::string_view op = "CreateBody";
  if (RefuseDuringStep(op)) return {};
  std::optional<glm::quat> rotation = UnitRotation(def.rotation);
  if (!rotation || !Finite(def.position) || !Finite(def.velocity)) {
    Fail(op, "pose and velocity must be finite with a non-zero rotation");
    return {};
  }
  Body body;
  body.def = def;
  body.def.rotation = *rotation;
  BodyId id = _bodies.Emplace(std::move(body));
  if (_changedBySlot.size() <= id.index) _changedBySlot.resize(id.index + 1, 0);
  _changedBySlot[id.index] = 0;
  if (!def.kinematic) {
    auto at = std::lower_bound(_freeBodies.begin(), _freeBodies.end(), id,
                               [](BodyId a, BodyId b) { return a.index < b.index; });
    _freeBodies.insert(at, id);
  }
  Coast(id, *_bodies.Get(id));
  return id;
}

void PhysicsWorld::Coast(BodyId id, Body& body) {
  if (!body.def.kinematic || body.coasting || body.def.velocity == glm::vec3(0.0f)) return;
  body.coasting = true;
  _coasting.push_back(id);
}

void PhysicsWorld::DestroyBody(BodyId id) {
  if (RefuseDuringStep("DestroyBody")) return;
  Body* body = _bodies.Get(id);
  if (!body) return;
  if (!body->def.kinematic) _freeBodies.erase(std::find(_freeBodies.begin(), _freeBodies.end(), id));
  _changedBySlot[id.index] = 0;
  for (ColliderId cid : body->colliders) {
    Collider& c = *_colliders.Get(cid);
    c.position = body->def.position + body->def.rotation * c.position;
    c.rotation = body->def.rotation * c.rotation;
    c.def.body = {};
    _hot[cid.index].body = {};
  }
  _bodies.Remove(id);
}

bool PhysicsWorld::IsValid(BodyId id) const { return _bodies.Get(id) != nullptr; }

void PhysicsWorld::PrefetchBody(BodyId id) const {
  const char* slot = static_cast<const char*>(_bodies.SlotAddress(id));
  if (!slot) return;
  PrefetchLine(slot);
  PrefetchLine(slot + sizeof(Body) - 1);
}

void PhysicsWorld::BodyColliders::push_back(ColliderId id) {
  if (_heap.empty() && _size < kInline) {
    _inline[_size++] = id;
    return;
  }
  if (_heap.empty()) _heap.assign(_inline, _inline + _size);
  _heap.push_back(id);
  ++_size;
}

void PhysicsWorld::BodyColliders::erase(ColliderId id) {
  if (!_heap.empty()) {
    _heap.erase(std::find(_heap.begin(), _heap.end(), id));
  } else {
    ColliderId* last = std::remove(_inline, _inline + _size, id);
    (void)last;
  }
  --_size;
}

glm::vec3 PhysicsWorld::GetBodyPosition(BodyId id) const {
  const Body* b = FindBody(id);
  return b ? b->def.position : glm::vec3(0.0f);
}
glm::quat PhysicsWorld::GetBodyRotation(BodyId id) const {
  const Body* b = FindBody(id);
  return b ? b->def.rotation : glm::identity<glm::quat>();
}
glm::vec3 PhysicsWorld::GetBodyVelocity(BodyId id) const {
  const Body* b = FindBody(id);
  return b ? b->def.velocity : glm::vec3(0.0f);
}

bool PhysicsWorld::SetBodyPosition(BodyId id, const glm::vec3& position) {
  constexpr std::string_view op = "SetBodyPosition";
  if (RefuseDuringStep(op)) return false;
  Body* b = FindBody(id, op);
  if (!b) return false;
  if (!Finite(position)) {
    Fail(op, "position must be finite; keeping the last one");
    return false;
  }
  b->def.position = position;
  for (ColliderId cid : b->colliders) SetFlag(_hot[cid.index], kHotSweepValid, false);
  PlaceBodyColliders(*b);
  return true;
}

void PhysicsWorld::SetBodyRotation(BodyId id, const glm::quat& rotation) {
  constexpr std::string_view op = "SetBodyRotation";
  if (RefuseDuringStep(op)) return;
  Body* b = FindBody(id, op);
  if (!b) return;
  std::optional<glm::quat> unit = UnitRotation(rotation);
  if (!unit) {
    Fail(op, "rotation must be finite and non-zero; keeping the last one");
    return;
  }
  b->def.rotation = *unit;
  PlaceBodyColliders(*b);
}

bool PhysicsWorld::SetBodyVelocity(BodyId id, const glm::vec3& velocity) {
  constexpr std::string_view op = "SetBodyVelocity";
  if (RefuseDuringStep(op)) return false;
  Body* b = FindBody(id, op);
  if (!b) return false;
  if (!Finite(velocity)) {
    Fail(op, "velocity must be finite; keeping the last one");
    return false;
  }
  b->def.velocity = velocity;
  Coast(id, *b);
  return true;
}

// ---- settings ----

void PhysicsWorld::SetLayerCollision(uint32_t a, uint32_t b, bool collide) {
  constexpr std::string_view op = "SetLayerCollision";
  if (RefuseDuringStep(op)) return;
  if (a >= 32 || b >= 32) {
    Fail(op, "layers are 0..31, got " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  if (collide) {
    _layerMatrix[a] |= 1u << b;
    _layerMatrix[b] |= 1u << a;
  } else {
    _layerMatrix[a] &= ~(1u << b);
    _layerMatrix[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::LayersCollide(uint32_t a, uint32_t b) const {
  return a < 32 && b < 32 && ((_layerMatrix[a] >> b) & 1u) != 0;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  constexpr std::string_view op = "SetGravity";
  if (RefuseDuringStep(op)) return;
  if (!Finite(gravity)) {
    Fail(op, "gravity must be finite");
    return;
  }
  _def.gravity = gravity;
}

// ---- step ----

void PhysicsWorld::Step(float dt) {
  if (RefuseDuringStep("Step")) return;
  if (!Finite(dt) || dt < 0.0f) {
    Fail("Step", "time step must be finite and not negative");
    return;
  }
  // Cleared even if a contact subscriber throws, so the world is not locked for good.
  struct Lock {
    bool& flag;
    explicit Lock(bool& f) : flag(f) { flag = true; }
    ~Lock() { flag = false; }
  } lock(_stepping);

  _triggerEvents.clear();
  _bodyContacts.clear();
  MoveBodies(dt);
  PushBodiesOutOfWalls();
  for (const BodyContact& contact : _bodyContacts) OnBodyContact.Raise(contact);
  UpdateTriggers();
  EndStep();
}

void PhysicsWorld::MoveBodies(float dt) {
  for (BodyId id : _changed)
    if (Body* body = _bodies.Get(id)) {
      body->changed = false;
      _changedBySlot[id.index] = 0;
    }
  _changed.clear();
  auto move = [&](BodyId id, Body& body) {
    if (!body.def.kinematic) {
      glm::vec3 before = body.def.velocity;
      body.def.velocity += _def.gravity * dt;
      if (body.def.velocity != before) MarkChanged(id, body);
    }
    glm::vec3 delta = body.def.velocity * dt;
    if (delta == glm::vec3(0.0f)) return;  // resting, or carried by the game: its colliders are placed
    body.def.position += delta;
    MarkChanged(id, body);
    PlaceBodyColliders(body);
  };
  // Only free bodies and kinematic ones with a velocity move on their own; the order of the moves
  // changes nothing, each body moves by itself.
  for (BodyId id : _freeBodies) move(id, *_bodies.Get(id));
  size_t kept = 0;
  for (BodyId id : _coasting) {
    Body* body = _bodies.Get(id);
    if (!body) continue;
    if (body->def.velocity == glm::vec3(0.0f)) {
      body->coasting = false;
      continue;
    }
    move(id, *body);
    _coasting[kept++] = id;
  }
  _coasting.resize(kept);
}

void PhysicsWorld::PushBodiesOutOfWalls() {
  _contactLog.clear();
  _contactOrder.clear();
  auto record = [&](BodyId body, ColliderId collider, ColliderId other, const glm::vec3& normal) {
    // Live colliders have distinct slot indices, so indices alone order pairs as their ids do.
    uint64_t pair = (uint64_t(collider.index) << 32) | other.index;
    _contactOrder.push_back({pair, static_cast<uint32_t>(_contactLog.size())});
    _contactLog.push_back(
        {body, collider, other, _colliders.Get(collider)->def.owner, _colliders.Get(other)->def.owner, normal});
  };
  for (BodyId id : _freeBodies) _bodies.Get(id)->pushed = true;
  for (int pass = 0; pass < _def.pushIterations; ++pass) {
    bool pushed = false;
    for (BodyId bodyId : _freeBodies) {
      Body& body = *_bodies.Get(bodyId);
      // A new overlap needs something to have moved, and whatever moved is checked from its side:
      // bodies left alone by the last pass cannot have gained one.
      if (!body.pushed) continue;
      body.pushed = false;
      for (ColliderId cid : body.colliders) {
        Collider& c = *_colliders.Get(cid);
        if (!Solid(c)) continue;
        _grid.Query(_hot[cid.index].bounds, _candidates);
        for (ColliderId oid : _candidates) {
          if (oid == cid) continue;
          Collider& o = *_colliders.Get(oid);
          if (!Solid(o) || (o.def.body && o.def.body == c.def.body)) continue;
          if (!LayersCollide(c.def.layer, o.def.layer)) continue;
          std::optional<shapes::Contact> contact = shapes::Collide(c.shape, o.shape);
          if (!contact) continue;
          // Two free bodies share the push so neither wins a shove by being stepped first.
          Body* other = _bodies.Get(o.def.body);
          bool shared = other && !other->def.kinematic;
          const glm::vec3& n = contact->normal;
          float push = contact->depth + kSkin;
          ShiftBody(bodyId, body, n * (shared ? 0.5f * push : push));
          RemoveApproach(body.def.velocity, n);
          if (shared) {
            ShiftBody(o.def.body, *other, n * (-0.5f * push));
            RemoveApproach(other->def.velocity, -n);
          }
          record(bodyId, cid, oid, n);
          if (other) record(o.def.body, oid, cid, -n);
          pushed = true;
        }
      }
    }
    if (!pushed) break;
  }
  // One report per pair, with the normal of its last push.
  std::sort(_contactOrder.begin(), _contactOrder.end(), [](const ContactKey& a, const ContactKey& b) {
    return a.pair != b.pair ? a.pair < b.pair : a.order < b.order;
  });
  for (const ContactKey& key : _contactOrder) {
    const BodyContact& c = _contactLog[key.order];
    bool samePair =
        !_bodyContacts.empty() && _bodyContacts.back().collider == c.collider && _bodyContacts.back().other == c.other;
    if (samePair)
      _bodyContacts.back() = c;
    else
      _bodyContacts.push_back(c);
  }
}

glm::vec3 PhysicsWorld::SweepOf(const ColliderHot& c) const {
  if (!(c.flags & kHotSweepValid)) return glm::vec3(0.0f);
  glm::vec3 d = c.center - c.sweepFrom;
  return glm::dot(d, d) > _def.maxSweepDistance * _def.maxSweepDistance ? glm::vec3(0.0f) : d;
}

void PhysicsWorld::UpdateTriggers() {
  auto sweptBounds = [&](const ColliderHot& c) {
    glm::vec3 d = SweepOf(c);
    return shapes::Union(c.bounds, {c.bounds.min - d, c.bounds.max - d});
  };
  // Widening each search by the largest motion this step finds pairs where both sides moved.
  // A collider that was not placed or pushed since the last step has not moved.
  glm::vec3 reach{0.0f};
  // A destroyed collider's slot is switched off; one taken again is listed again, which changes no maximum.
  for (ColliderId id : _moved)
    if (const ColliderHot& c = _hot[id.index]; c.flags & kHotEnabled) reach = glm::max(reach, glm::abs(SweepOf(c)));

  _currentOverlaps.clear();
  // Every pair has a trigger, so only triggers search: a crowd of solid creatures never looks at
  // itself, which keeps this linear in the number of colliders near a trigger.
  for (ColliderId id : _triggers) {
    const ColliderHot& c = _hot[id.index];
    if (!(c.flags & kHotEnabled)) continue;
    shapes::Aabb swept = sweptBounds(c);
    // Unsorted: the pairs are sorted below.
    _grid.Query({swept.min - reach, swept.max + reach}, _candidates, false);
    for (ColliderId oid : _candidates) {
      if (oid == id) continue;
      const ColliderHot& o = _hot[oid.index];
      // Static pairs are skipped: walls and floors resting in a trigger zone are not news.
      if ((c.flags & kHotStatic) && (o.flags & kHotStatic)) continue;
      if (c.body && c.body == o.body) continue;
      if (!LayersCollide(c.layer, o.layer)) continue;
      if (!shapes::Overlaps(swept, sweptBounds(o))) continue;
      bool cIsTrigger = !(o.flags & kHotTrigger) || id < oid;
      Overlap pair;
      pair.trigger = cIsTrigger ? id : oid;
      pair.other = cIsTrigger ? oid : id;
      _currentOverlaps.push_back(pair);
    }
  }
  // Every id here is live, and live colliders have distinct slot indices, so indices alone order
  // the pairs as their ids do; a crowd in a room gives thousands to sort each step.
  auto indices = [](const Overlap& p) { return (uint64_t(p.trigger.index) << 32) | p.other.index; };
  std::sort(_currentOverlaps.begin(), _currentOverlaps.end(),
            [&](const Overlap& a, const Overlap& b) { return indices(a) < indices(b); });
  _currentOverlaps.erase(
      std::unique(_currentOverlaps.begin(), _currentOverlaps.end(),
                  [](const Overlap& a, const Overlap& b) { return a.trigger == b.trigger && a.other == b.other; }),
      _currentOverlaps.end());

  // Narrow phase; keep the pairs that touch now or met on the way.
  size_t kept = 0;
  for (Overlap& pair : _currentOverlaps) {
    const ColliderHot& th = _hot[pair.trigger.index];
    const ColliderHot& oh = _hot[pair.other.index];
    bool met = true;
    if (RoundInsideUprightBox(th, oh, kHotUprightBox, kHotRound) || RoundInsideUprightBox(oh, th, kHotUprightBox, kHotRound)) {
      pair.touching = true;
    } else {
      const Collider& t = *_colliders.Get(pair.trigger);
      const Collider& o = *_colliders.Get(pair.other);
      pair.touching = shapes::Intersects(t.shape, o.shape);
      met = pair.touching || shapes::SweepHits(t.shape, SweepOf(th) - SweepOf(oh), o.shape);
    }
    if (met) _currentOverlaps[kept++] = pair;
  }
  _currentOverlaps.resize(kept);

  // Diff with the last step. Both lists are sorted, so events come out sorted by pair. A pair that
  // goes on touching keeps the owners it was recorded with (a collider's owner never changes); only
  // a new pair reads them from its colliders.
  auto emit = [&](TriggerEventKind kind, const Overlap& p) {
    _triggerEvents.push_back({kind, p.trigger, p.other, p.triggerOwner, p.otherOwner});
  };
  size_t i = 0, j = 0;
  while (i < _overlaps.size() || j < _currentOverlaps.size()) {
    if (j == _currentOverlaps.size() || (i < _overlaps.size() && PairLess(_overlaps[i], _currentOverlaps[j]))) {
      emit(TriggerEventKind::Exit, _overlaps[i++]);
    } else if (i == _overlaps.size() || PairLess(_currentOverlaps[j], _overlaps[i])) {
      Overlap& p = _currentOverlaps[j++];
      p.triggerOwner = _colliders.Get(p.trigger)->def.owner;
      p.otherOwner = _colliders.Get(p.other)->def.owner;
      emit(TriggerEventKind::Enter, p);
      if (!p.touching) emit(TriggerEventKind::Exit, p);  // crossed within this step
    } else {
      _currentOverlaps[j].triggerOwner = _overlaps[i].triggerOwner;
      _currentOverlaps[j].otherOwner = _overlaps[i].otherOwner;
      if (!_currentOverlaps[j].touching) emit(TriggerEventKind::Exit, _overlaps[i]);
      ++i;
      ++j;
    }
  }
  _overlaps.clear();
  for (const Overlap& p : _currentOverlaps)
    if (p.touching) _overlaps.push_back(p);
}

void PhysicsWorld::EndStep() {
  // Every other collider already rests where its sweep starts.
  for (ColliderId id : _moved) {
    ColliderHot& c = _hot[id.index];
    c.sweepFrom = c.center;
    c.flags = uint8_t((c.flags | kHotSweepValid) & ~kHotMoved);
  }
  _moved.clear();
}

// ---- queries ----

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                uint32_t layerMask, bool includeTriggers) const {
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f) return std::nullopt;
  float len = glm::length(direction);
  if (len < 1e-12f) return std::nullopt;
  glm::vec3 dir = direction / len;

  if (++_rayStamp == 0) {
    std::fill(_rayStamps.begin(), _rayStamps.end(), 0u);
    _rayStamp = 1;
  }
  std::optional<RaycastHit> best;
  auto test = [&](ColliderId id) {
    if (_rayStamps[id.index] == _rayStamp) return;  // already seen in an earlier cell
    _rayStamps[id.index] = _rayStamp;
    const Collider& c = *_colliders.Get(id);
    if (c.def.isTrigger && !includeTriggers) return;
    if (((layerMask >> c.def.layer) & 1u) == 0) return;
    std::optional<shapes::RayShapeHit> hit = shapes::Raycast(c.shape, origin, dir, best ? best->distance : maxDistance);
    if (!hit) return;
    if (best && (hit->distance > best->distance || (hit->distance == best->distance && best->collider < id))) return;
    best = RaycastHit{id, c.def.owner, hit->distance, origin + dir * hit->distance, hit->normal};
  };
  for (ColliderId id : _grid.Oversized()) test(id);
  _grid.TraverseRay(origin, dir, maxDistance, [&](const std::vector<ColliderId>& ids, float tExit) {
    for (ColliderId id : ids) test(id);
    return !(best && best->distance < tExit);
  });
  return best;
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                    bool includeTriggers) const {
  std::vector<ColliderId> result;
  if (!Finite(center) || !Finite(radius) || radius < 0.0f) return result;
  shapes::WorldShape ball = shapes::Sphere(center, radius);
  _grid.Query(shapes::Bounds(ball), _queryCandidates);
  for (ColliderId id : _queryCandidates) {
    const Collider& c = *_colliders.Get(id);
    if (c.def.isTrigger && !includeTriggers) continue;
    if (((layerMask >> c.def.layer) & 1u) == 0) continue;
    if (shapes::Collide(ball, c.shape)) result.push_back(id);
  }
  return result;
}

bool PhysicsWorld::Validate() const {
  bool ok = true;
  auto& colliders = const_cast<HandlePool<Collider, ColliderId>&>(_colliders);
  auto& bodies = const_cast<HandlePool<Body, BodyId>&>(_bodies);
  colliders.ForEach([&](ColliderId id, Collider& c) {
    if (id.index >= _hot.size()) {
      ok = false;
      return;
    }
    const ColliderHot& hot = _hot[id.index];
    shapes::Aabb b = shapes::Bounds(c.shape);
    if (b.min != hot.bounds.min || b.max != hot.bounds.max || hot.center != c.shape.center) ok = false;
    if (bool(hot.flags & kHotEnabled) != c.def.enabled || bool(hot.flags & kHotTrigger) != c.def.isTrigger ||
        bool(hot.flags & kHotStatic) != c.def.isStatic || hot.body != c.def.body || hot.layer != c.def.layer)
      ok = false;
    if (c.def.enabled != _grid.Contains(id)) ok = false;
    if (c.def.enabled && !_grid.Validate(id, hot.bounds)) ok = false;
    if (c.def.body) {
      const Body* body = _bodies.Get(c.def.body);
      if (!body || std::count(body->colliders.begin(), body->colliders.end(), id) != 1) ok = false;
    }
    if (id.index >= _rayStamps.size()) ok = false;
  });
  bodies.ForEach([&](BodyId id, Body& body) {
    for (ColliderId cid : body.colliders) {
      const Collider* c = _colliders.Get(cid);
      if (!c || c->def.body != id) ok = false;
    }
  });
  for (size_t i = 1; i < _overlaps.size(); ++i)
    if (!PairLess(_overlaps[i - 1], _overlaps[i])) ok = false;
  return ok;
}

}  // namespace gloop
