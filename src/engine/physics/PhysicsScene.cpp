#include "engine/physics/PhysicsScene.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Prefetch.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsComponents.h"

namespace gloop {

namespace {

template <class Tracked>
Tracked* FindTracked(std::vector<Tracked>& list, ComponentId id) {
  for (Tracked& t : list)
    if (t.component == id) return &t;
  return nullptr;
}

template <class Tracked>
void EraseTracked(std::vector<Tracked>& list, ComponentId id) {
  list.erase(std::remove_if(list.begin(), list.end(), [id](const Tracked& t) { return t.component == id; }), list.end());
}

struct Pose {
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
};

// A collider on a body is placed relative to the body's object; any other in the world.
Pose PoseOf(const Collider& c, const Rigidbody* body) {
  const Transform& t = c.transform();
  // The usual creature carries its collider on the body's own object: nothing to walk up for.
  if (body && &body->gameObject() == &c.gameObject()) return {glm::vec3(0.0f), glm::identity<glm::quat>(), t.LossyScale()};
  Pose p{t.Position(), t.Rotation(), t.LossyScale()};
  if (body) {
    const Transform& b = body->transform();
    glm::quat inv = glm::inverse(b.Rotation());
    p.position = inv * (p.position - b.Position());
    p.rotation = inv * p.rotation;
  }
  return p;
}

}  // namespace

void PhysicsScene::Track(Collider& c) {
  if (!FindTracked(_colliders, c.Id())) _colliders.push_back({c.Id()});
}
void PhysicsScene::Track(Rigidbody& b) {
  if (!FindTracked(_bodies, b.Id())) {
    TrackedBody& entry = _bodies.emplace_back();
    entry.component = b.Id();
    entry.body = b._id;
    entry.rigidbody = &b;
    entry.transform = &b.transform();
  }
  b._tracked = true;
}

PhysicsScene::TrackedBody* PhysicsScene::EntryOf(ComponentId body) { return body ? FindTracked(_bodies, body) : nullptr; }

void PhysicsScene::Untrack(Collider& c) {
  if (c._id) {
    _byCollider.erase(c._id);
    _world.DestroyCollider(c._id);
    c._id = {};
  }
  if (TrackedBody* entry = EntryOf(c._bodyComponent)) {
    auto& more = entry->moreRiders;
    if (entry->rider.collider == &c) {
      entry->rider = more.empty() ? Rider{} : more.front();
      if (!more.empty()) more.erase(more.begin());
    } else {
      more.erase(std::remove_if(more.begin(), more.end(), [&](const Rider& r) { return r.collider == &c; }), more.end());
    }
  }
  EraseTracked(_colliders, c.Id());
}

void PhysicsScene::Untrack(Rigidbody& b) {
  if (b._id) {
    // Its colliders become static ones on the next sync.
    for (TrackedCollider& t : _colliders)
      if (auto* c = static_cast<Collider*>(_scene.Resolve(t.component)); c && c->_bodyComponent == b.Id() && c->_id) {
        _byCollider.erase(c->_id);
        _world.DestroyCollider(c->_id);
        c->_id = {};
        c->_bodyComponent = {};
        t.ridesBody = false;
      }
    _world.DestroyBody(b._id);
    b._id = {};
  }
  b._tracked = false;
  EraseTracked(_bodies, b.Id());
}

void PhysicsScene::Create(Rigidbody& b, TrackedBody* entry) {
  const Transform& t = b.transform();
  BodyDef def;
  def.position = t.Position();
  def.rotation = t.Rotation();
  def.velocity = b.velocity;
  def.kinematic = b.isKinematic;
  def.owner = b.gameObject().Id();
  b._id = _world.CreateBody(def);
  if (entry) {
    entry->lastPosition = def.position;
    entry->lastRotation = def.rotation;
    entry->lastVelocity = def.velocity;
  }
}

void PhysicsScene::AddRider(TrackedBody& entry, Collider& c, const glm::vec3& scale) {
  Rider rider{&c, c.Id(), c._id, scale};
  if (entry.rider.collider)
    entry.moreRiders.push_back(rider);
  else
    entry.rider = rider;
}

bool PhysicsScene::Create(Collider& c) {
  Rigidbody* body = c.gameObject().GetComponentInParent<Rigidbody>();
  if (body && !body->_id) Create(*body, EntryOf(body->Id()));
  ColliderDef def;
  c.Describe(def);
  def.offset = c.center;
  def.isTrigger = c.isTrigger;
  def.layer = uint32_t(c.gameObject().Layer());
  def.enabled = c.IsActiveAndEnabled();
  def.isStatic = body == nullptr;
  def.owner = c.gameObject().Id();
  def.body = body ? body->_id : BodyId{};
  Pose p = PoseOf(c, body);
  def.position = p.position;
  def.rotation = p.rotation;
  def.scale = p.scale;
  c._id = _world.CreateCollider(def);
  c._bodyComponent = body ? body->Id() : ComponentId{};
  c._lastPosition = p.position;
  c._lastRotation = p.rotation;
  c._lastScale = p.scale;
  if (!c._id) return false;
  _byCollider[c._id] = c.Id();
  bool rides = body && body->_tracked && &body->gameObject() == &c.gameObject();
  if (rides) AddRider(*EntryOf(body->Id()), c, p.scale);
  return rides;
}

// A collider on its body's own object sits at the body's origin: only its object's scale can move it.
void PhysicsScene::SyncRider(Rider& r, const Transform& t) {
  if (!r.id || !(_scene.StateOf(r.component) & Scene::kStateActiveAndEnabled)) return;
  glm::vec3 scale = t.LossyScale();
  if (scale != r.lastScale) {
    _world.SetPose(r.id, glm::vec3(0.0f), glm::identity<glm::quat>(), scale);
    r.lastScale = scale;
  }
}

void PhysicsScene::SyncPose(Collider& c, const Rigidbody* body) {
  Pose p = PoseOf(c, body);
  if (p.position != c._lastPosition || p.rotation != c._lastRotation || p.scale != c._lastScale) {
    _world.SetPose(c._id, p.position, p.rotation, p.scale);
    c._lastPosition = p.position;
    c._lastRotation = p.rotation;
    c._lastScale = p.scale;
  }
}

void PhysicsScene::Sync() {
  // A pooled creature waiting off-stage (its object off, so its riders too) is not even reached.
  auto offStage = [&](const TrackedBody& entry, uint8_t state) {
    return entry.body && (state & Scene::kStateEnabled) && !(state & Scene::kStateActiveAndEnabled);
  };
  // The bodies and their objects lie all over memory: those a few entries ahead are asked for
  // while this one is synced.
  constexpr size_t kAhead = 8;
  for (size_t at = 0; at < _bodies.size(); ++at) {
    TrackedBody& entry = _bodies[at];
    if (at + kAhead < _bodies.size()) {
      const TrackedBody& ahead = _bodies[at + kAhead];
      if (!offStage(ahead, _scene.StateOf(ahead.component))) {
        PrefetchLine(ahead.rigidbody);
        PrefetchLine(ahead.transform);
        _world.PrefetchBody(ahead.body);
      }
    }
    uint8_t state = _scene.StateOf(entry.component);
    if (offStage(entry, state)) continue;
    Rigidbody* b = entry.rigidbody;
    if (!b->_id) {
      Create(*b, &entry);
      entry.body = b->_id;
      b->_resync = false;
      continue;
    }
    entry.body = b->_id;
    const Transform& t = *entry.transform;
    if (state & Scene::kStateActiveAndEnabled) {
      glm::vec3 position = t.Position();
      if (position != entry.lastPosition || b->_resync) {  // moved by game code, or back on stage
        if (!_world.SetBodyPosition(b->_id, position)) entry.writeBack = true;
        entry.lastPosition = position;
      }
      glm::quat rotation = t.Rotation();
      if (rotation != entry.lastRotation || b->_resync) {
        _world.SetBodyRotation(b->_id, rotation);
        entry.lastRotation = rotation;
      }
      // The world keeps the velocity it was last given or copied back: only a new one goes in.
      if (b->velocity != entry.lastVelocity || b->_resync) {
        if (!_world.SetBodyVelocity(b->_id, b->velocity)) entry.writeBack = true;
        entry.lastVelocity = b->velocity;
      }
      b->_resync = false;
    } else if (state & Scene::kStateEnabled) {
      continue;  // off-stage, as above
    }
    // The colliders on the body's own object, while that object is at hand.
    SyncRider(entry.rider, t);
    for (Rider& r : entry.moreRiders) SyncRider(r, t);
  }
  for (TrackedCollider& entry : _colliders) {
    if (entry.ridesBody) continue;  // placed with its body above
    auto* c = static_cast<Collider*>(_scene.Resolve(entry.component));
    if (!c) continue;
    if (!c->_id) {
      entry.ridesBody = Create(*c);
      continue;
    }
    // Switched off, it takes part in nothing; the first sync after it is back places it.
    if (!c->IsActiveAndEnabled()) continue;
    SyncPose(*c, c->AttachedRigidbody());
  }
}

void PhysicsScene::WriteBack(TrackedBody& entry) {
  Rigidbody& b = *entry.rigidbody;
  // A body the step left where the game put it keeps its transform untouched.
  glm::vec3 position = _world.GetBodyPosition(b._id);
  if (position != entry.lastPosition) {
    b.transform().SetPosition(position);
    entry.lastPosition = b.transform().Position();
  }
  b.velocity = _world.GetBodyVelocity(b._id);
  entry.lastVelocity = b.velocity;
}

void PhysicsScene::Step(float dt) {
  Sync();
  _world.Step(dt);
  // After a sync, a body holds in the world what its component holds, so only what the step
  // changed needs copying back. A contact handler may have touched components during the step:
  // then every body is copied back.
  bool all = _world.OnBodyContact.SubscriberCount() > 0;
  for (TrackedBody& entry : _bodies) {
    if (!all && !entry.writeBack && !_world.BodyChangedInLastStep(entry.body)) continue;
    entry.writeBack = false;
    Rigidbody* b = entry.rigidbody;
    if (!b->_id || !b->IsActiveAndEnabled()) continue;
    WriteBack(entry);
    // The transform could not hold the world's position exactly: copy it again after the next step.
    if (entry.lastPosition != _world.GetBodyPosition(b->_id)) entry.writeBack = true;
  }
  Dispatch();
}

Collider* PhysicsScene::Find(ColliderId id) const {
  auto it = _byCollider.find(id);
  return it == _byCollider.end() ? nullptr : static_cast<Collider*>(_scene.Resolve(it->second));
}

void PhysicsScene::Send(GameObject& to, Collider& other, bool enter) {
  std::vector<ComponentId> ids;
  for (auto& c : to.Components()) ids.push_back(c->Id());
  for (ComponentId id : ids) {
    Component* c = _scene.Resolve(id);
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (enter)
      c->OnTriggerEnter(other);
    else
      c->OnTriggerExit(other);
  }
}

void PhysicsScene::Dispatch() {
  // A copy: handlers may switch colliders on and off, which the world records for the next step.
  std::vector<TriggerEvent> events = _world.TriggerEvents();
  for (const TriggerEvent& e : events) {
    Collider* trigger = Find(e.trigger);
    Collider* other = Find(e.other);
    if (!trigger || !other) continue;  // one side is gone: there is no one to tell about it
    bool enter = e.kind == TriggerEventKind::Enter;
    // Each side hears of the other, on its own object and on the object of the body it rides.
    for (auto [self, them] : {std::pair{trigger, other}, std::pair{other, trigger}}) {
      GameObject& own = self->gameObject();
      Send(own, *them, enter);
      if (Rigidbody* body = self->AttachedRigidbody(); body && &body->gameObject() != &own && Find(them->PhysicsId()))
        Send(body->gameObject(), *them, enter);
    }
  }
}

std::optional<PhysicsScene::Hit> PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                        uint32_t layerMask, bool includeTriggers) {
  auto hit = _world.Raycast(origin, direction, maxDistance, layerMask, includeTriggers);
  if (!hit) return std::nullopt;
  return Hit{*hit, Find(hit->collider)};
}

std::vector<Collider*> PhysicsScene::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   bool includeTriggers) {
  std::vector<Collider*> out;
  for (ColliderId id : _world.OverlapSphere(center, radius, layerMask, includeTriggers))
    if (Collider* c = Find(id)) out.push_back(c);
  return out;
}

}  // namespace gloop
