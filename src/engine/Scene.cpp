/*
 * Keeps the tree of scene objects, takes their components through their life cycle and runs the
 * update hooks. An object that becomes active goes through MarkActive and then Wake, which calls
 * Awake once and OnEnable by way of NotifyEnabled; that queues the component for RunStarts, and
 * the hooks reach it only after its Start. MarkState copies a component's flags into a byte array
 * that the hook walks read before touching the component. Destroy just queues, and FlushDestroyed
 * does the removal, so pointers stay usable until then.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <functional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefetch.h"
#include "engine/Routine.h"

namespace gloop {

Scene::Scene(Engine& engine) : _engine(&engine) {}

Scene::~Scene() = default;  // the engine calls DestroyAll while its subsystems still exist

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  // The slot is taken before the object exists, because the object is constructed with its own id.
  ObjectId id = _objects.Emplace();
  auto& slot = *_objects.Get(id);
  slot = MakeOwned<GameObject>(*this, id, std::move(name));
  GameObject& object = *slot;
  object._parent = parent;
  if (parent)
    parent->_children.push_back(&object);
  else
    _roots.push_back(&object);
  // During a build the object stays dormant and inactive, so components added to it are registered
  // without an Awake. Outside a build it may become active here, and later components wake as they
  // are added.
  if (Building()) {
    object._dormant = true;
    _builtRoots.push_back(id);
  } else {
    RefreshActivity(object);
  }
  return object;
}

GameObject* Scene::Resolve(ObjectId id) const {
  auto* slot = _objects.Get(id);
  return slot ? slot->get() : nullptr;
}

// This pool holds plain pointers; the component itself is owned by its object's list.
Component* Scene::Resolve(ComponentId id) const {
  auto* slot = _components.Get(id);
  return slot ? *slot : nullptr;
}

void Scene::BeginBuild() { ++_buildDepth; }

void Scene::EndBuild() {
  // Builds nest, and only the outermost end wakes anything.
  if (--_buildDepth > 0) return;
  auto built = std::move(_builtRoots);
  _builtRoots.clear();
  for (ObjectId id : built)
    if (GameObject* o = Resolve(id)) o->_dormant = false;
  // Everything built is switched on before the first Awake runs, as a loaded scene is.
  std::vector<GameObject*> woken;
  for (ObjectId id : built) {
    GameObject* o = Resolve(id);
    // With a parent and child both built, marking the parent already marks the child, which is
    // then skipped here, so each object enters woken once.
    if (!o || o->_activeInHierarchy) continue;
    bool parentActive = o->_parent ? o->_parent->_activeInHierarchy : true;
    if (o->_activeSelf && parentActive && !o->_destroyQueued) MarkActive(*o, woken);
  }
  Wake(woken);
}

// The component joins its hook lists at once, before it has started; RunHookList passes over it
// until its state byte says it runs.
void Scene::Register(GameObject& owner, Component& c, uint8_t hooks) {
  c._id = _components.Emplace(&c);
  c._hooks = hooks;
  MarkState(c);
  if (hooks & kHookFixedUpdate) _fixedList.push_back(c._id);
  if (hooks & kHookUpdate) _updateList.push_back(c._id);
  if (hooks & kHookLateUpdate) _lateList.push_back(c._id);
  if (owner._activeInHierarchy) {
    c._awoken = true;
    c.Awake();
    // Checked again after Awake, which may have disabled or destroyed the component or switched
    // its object off.
    if (c._enabled && !c._destroyed && owner._activeInHierarchy && !c._enableNotified) NotifyEnabled(c);
  }
}

// Expects object._parent to hold the new parent already; oldParent tells which list to leave, null
// meaning the roots.
void Scene::OnParentChanged(GameObject& object, GameObject* oldParent) {
  auto& from = oldParent ? oldParent->_children : _roots;
  from.erase(std::remove(from.begin(), from.end(), &object), from.end());
  auto& to = object._parent ? object._parent->_children : _roots;
  to.push_back(&object);
  RefreshActivity(object);
}

// Compares the activity the object should have with the one it has, and acts only on a difference.
// An object under an inactive parent is off even while its own _activeSelf is true.
void Scene::RefreshActivity(GameObject& object) {
  bool parentActive = object._parent ? object._parent->_activeInHierarchy : true;
  bool desired = object._activeSelf && parentActive && !object._dormant && !object._destroyQueued;
  if (desired == object._activeInHierarchy) return;
  if (desired)
    Activate(object);
  else
    Deactivate(object);
}

// Marks the whole tree active first and wakes it after, so every Awake already finds the objects
// of the tree that are switched on, whichever comes first.
void Scene::Activate(GameObject& object) {
  std::vector<GameObject*> woken;
  MarkActive(object, woken);
  Wake(woken);
}

void Scene::MarkActive(GameObject& object, std::vector<GameObject*>& woken) {
  object._activeInHierarchy = true;
  woken.push_back(&object);
  for (GameObject* child : object._children)
    if (child->_activeSelf && !child->_activeInHierarchy && !child->_dormant && !child->_destroyQueued) MarkActive(*child, woken);
}

void Scene::Wake(const std::vector<GameObject*>& woken) {
  for (GameObject* o : woken) {
    GameObject& object = *o;
    // Indices, not iterators: an Awake may add components.
    for (size_t i = 0; i < object._components.size(); ++i) {
      if (!object._activeInHierarchy) break;  // an Awake switched the object off again
      Component& c = *object._components[i];
      if (c._destroyed) continue;
      if (!c._awoken) {
        c._awoken = true;
        c.Awake();
      }
      if (c._enabled && !c._enableNotified && !c._destroyed && object._activeInHierarchy) NotifyEnabled(c);
    }
  }
}

void Scene::Deactivate(GameObject& object) {
  // Cleared before the callbacks, so an OnDisable sees its object as inactive. Parents are
  // switched off before their children.
  object._activeInHierarchy = false;
  for (size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    // OnDisable goes only to components that had OnEnable, which keeps the two paired.
    if (c._enableNotified) NotifyDisabled(c);
  }
  for (size_t i = 0; i < object._children.size(); ++i) {
    GameObject& child = *object._children[i];
    if (child._activeInHierarchy) Deactivate(child);
  }
}

// Must be called after a change to any flag read here, or the hook walks act on an old byte. A
// component that is enabled but not started gets the active bit without the runs bit.
void Scene::MarkState(const Component& c) {
  if (c._id.index >= _states.size()) _states.resize(c._id.index + 1, 0);
  bool awake = c._enableNotified && !c._destroyed;
  _states[c._id.index] = uint8_t((awake && c._started ? kStateRuns : 0) | (awake ? kStateActiveAndEnabled : 0) |
                                 (c._enabled ? kStateEnabled : 0) | (c._resting ? kStateResting : 0));
}

void Scene::NotifyEnabled(Component& c) {
  c._enableNotified = true;
  MarkState(c);
  c.OnEnable();
  // A component disabled and enabled again before its Start can be queued twice; RunStarts skips
  // the second entry because _started is set by then.
  if (!c._started) _pendingStart.push_back(c._id);
}

void Scene::NotifyDisabled(Component& c) {
  c._enableNotified = false;
  MarkState(c);
  c.OnDisable();
  // Disabling ends the component's routines for good: enabling it again does not bring them back.
  _engine->Routines().StopAll(&c);
}

void Scene::RunStarts() {
  // Starts may enable more components; those start in the same pass, the loop is bounded anyway.
  for (int pass = 0; pass < 64 && !_pendingStart.empty(); ++pass) {
    // Moved out, so components enabled by a Start collect in a fresh list for the next pass.
    auto pending = std::move(_pendingStart);
    _pendingStart.clear();
    for (ComponentId id : pending) {
      Component* c = Resolve(id);
      // One that was disabled before its turn is dropped here, and NotifyEnabled queues it again
      // later because it has still not started.
      if (!c || c->_started || !c->_enableNotified || c->_destroyed) continue;
      c->_started = true;
      MarkState(*c);
      c->Start();
    }
  }
}

void Scene::RunHookList(std::vector<ComponentId>& list, size_t& dead, void (Component::*hook)()) {
  size_t count = list.size();  // components added during the walk wait for their Start
  // A crowd's components lie all over memory: the slots a few entries ahead, and the first lines
  // of the components a little less far ahead, are asked for while this one runs.
  constexpr size_t kSlotsAhead = 16, kComponentsAhead = 8, kHintsAhead = 4;
  // Reads just the id and the state byte, so looking ahead costs no visit to the component.
  auto runs = [&](size_t at) { return (_states[list[at].index] & (kStateRuns | kStateResting)) == kStateRuns; };
  for (size_t i = 0; i < count; ++i) {
    if (i + kSlotsAhead < count && runs(i + kSlotsAhead)) PrefetchLine(_components.SlotAddress(list[i + kSlotsAhead]));
    if (i + kComponentsAhead < count && runs(i + kComponentsAhead))
      if (Component* ahead = Resolve(list[i + kComponentsAhead])) {
        PrefetchLine(ahead);
        PrefetchLine(reinterpret_cast<const char*>(ahead) + 64);
      }
    if (i + kHintsAhead < count && runs(i + kHintsAhead))
      if (Component* ahead = Resolve(list[i + kHintsAhead])) ahead->PrefetchForStep();
    // Asked first, so a sleeping pooled creature's or a resting component's slot is not even
    // reached. A destroyed component's slot says it does not run until a new one takes the slot,
    // and then the handle's generation tells them apart.
    if ((_states[list[i].index] & (kStateRuns | kStateResting)) != kStateRuns) continue;
    Component* c = Resolve(list[i]);
    if (c && c->_started && c->_enableNotified && !c->_destroyed) (c->*hook)();
  }
  // Compacted after the walk, since erasing during it would shift the indices. It takes more than
  // 32 dead entries that are also over a quarter of the list: of 200 entries, 50 dead are left
  // alone and 51 are cleared out.
  if (dead > 32 && dead * 4 > list.size()) {
    list.erase(std::remove_if(list.begin(), list.end(), [this](ComponentId id) { return !Resolve(id); }), list.end());
    dead = 0;
  }
}

void Scene::PrefetchSlot(ComponentId id) const { PrefetchLine(_components.SlotAddress(id)); }

// A destroyed component's id stays in its hook lists until they are compacted; these counts tell
// when that pays.
void Scene::CountDead(const Component& c) {
  if (c._hooks & kHookFixedUpdate) ++_fixedDead;
  if (c._hooks & kHookUpdate) ++_updateDead;
  if (c._hooks & kHookLateUpdate) ++_lateDead;
}

void Scene::RunFixedUpdate() { RunHookList(_fixedList, _fixedDead, &Component::FixedUpdate); }
void Scene::RunUpdate() { RunHookList(_updateList, _updateDead, &Component::Update); }
void Scene::RunLateUpdate() { RunHookList(_lateList, _lateDead, &Component::LateUpdate); }

void Scene::Destroy(GameObject& object) {
  if (object._destroyQueued) return;
  // The flag makes a second Destroy do nothing, and it also keeps RefreshActivity from switching
  // the object on again.
  object._destroyQueued = true;
  _destroyQueue.push_back(object._id);
}

void Scene::Destroy(Component& component) {
  if (component._destroyQueued || component._destroyed) return;
  component._destroyQueued = true;
  _componentDestroyQueue.push_back(component._id);
}

void Scene::FlushDestroyed() {
  // OnDestroy may queue more; keep going until the frame is clean.
  for (int pass = 0; pass < 64 && (!_destroyQueue.empty() || !_componentDestroyQueue.empty()); ++pass) {
    // Both queues are moved out before they are walked, so what a callback queues waits for the
    // next pass. Ids are resolved one by one because an earlier removal may have taken a later
    // entry with it.
    auto components = std::move(_componentDestroyQueue);
    _componentDestroyQueue.clear();
    for (ComponentId id : components)
      if (Component* c = Resolve(id)) DestroyComponentNow(*c);
    auto objects = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (ObjectId id : objects)
      if (GameObject* o = Resolve(id)) DestroyNow(*o);
  }
}

void Scene::DestroyComponentNow(Component& c) {
  if (c._destroyed) return;
  if (c._enableNotified) NotifyDisabled(c);
  // NotifyDisabled has stopped the routines of an enabled component; this catches those of one
  // that was already off.
  _engine->Routines().StopAll(&c);
  // A component that never had Awake gets no OnDestroy.
  if (c._awoken) c.OnDestroy();
  c._destroyed = true;
  MarkState(c);
  CountDead(c);
  _components.Remove(c._id);
  GameObject& owner = *c._owner;
  auto& list = owner._components;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  // This frees the component, so it comes last: the callbacks, state byte and id above still need
  // it.
  if (it != list.end()) list.erase(it);
}

void Scene::DestroyNow(GameObject& object) {
  // Switch the whole subtree off first, so OnDestroy sees every neighbour already disabled.
  object._destroyQueued = true;
  if (object._activeInHierarchy) Deactivate(object);
  std::vector<GameObject*> subtree{&object};
  // The vector grows while it is walked by index, which lists every parent before its children.
  for (size_t i = 0; i < subtree.size(); ++i)
    for (GameObject* child : subtree[i]->_children) {
      // With the flag set, a Destroy on a child from some OnDestroy queues nothing.
      child->_destroyQueued = true;
      subtree.push_back(child);
    }
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      if (c._destroyed) continue;
      _engine->Routines().StopAll(&c);
      if (c._awoken) c.OnDestroy();
      c._destroyed = true;
      MarkState(c);
      CountDead(c);
      // Only the id dies here. The component's memory stays until its object is removed below, so
      // the OnDestroy calls still to come can follow pointers to it.
      _components.Remove(c._id);
    }
  // Told while the whole subtree still exists.
  for (GameObject* o : subtree) _engine->OnObjectDestroyed(*o);
  auto& siblings = object._parent ? object._parent->_children : _roots;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
  // Children before parents, so no object is freed while a child still points at it.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) _objects.Remove((*it)->_id);
}

void Scene::DestroyAllTransient() {
  // Collected first, because DestroyNow erases from _roots. Persistence is read from the root
  // alone, so children share its fate.
  std::vector<GameObject*> doomed;
  for (GameObject* root : _roots)
    if (!root->_persistent) doomed.push_back(root);
  for (GameObject* o : doomed) DestroyNow(*o);
  // Drops the ids destroyed above; a persistent object that was queued stays for FlushDestroyed.
  _destroyQueue.erase(std::remove_if(_destroyQueue.begin(), _destroyQueue.end(), [this](ObjectId id) { return !Resolve(id); }),
                      _destroyQueue.end());
}

void Scene::DestroyAll() {
  auto roots = _roots;
  for (GameObject* o : roots) DestroyNow(*o);
  _destroyQueue.clear();
  _componentDestroyQueue.clear();
}

// "/World/Tree/Leaf" picks the root "World" and asks it for "Tree/Leaf". The first root with a
// matching name decides: if the rest is not found there, other roots of that name are not tried.
GameObject* Scene::Find(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (GameObject* root : _roots)
    if (root->Name() == rootName && !root->IsDestroyQueued())
      return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
  return nullptr;
}

namespace {
// Tests an object before its children. Unless inactive ones are included, an inactive object hides
// its whole subtree.
GameObject* FindDepthFirst(GameObject* o, const std::function<bool(GameObject*)>& match, bool includeInactive) {
  if (!includeInactive && !o->ActiveInHierarchy()) return nullptr;
  if (match(o)) return o;
  for (GameObject* c : o->Children())
    if (GameObject* hit = FindDepthFirst(c, match, includeInactive)) return hit;
  return nullptr;
}
}  // namespace

GameObject* Scene::FindByName(std::string_view name, bool includeInactive) const {
  for (GameObject* root : _roots)
    if (GameObject* hit = FindDepthFirst(root, [&](GameObject* o) { return o->Name() == name; }, includeInactive))
      return hit;
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (GameObject* root : _roots)
    if (GameObject* hit = FindDepthFirst(root, [&](GameObject* o) { return o->CompareTag(tag); }, false)) return hit;
  return nullptr;
}

// Lists parents before their children, in root order, and skips everything under an inactive
// object.
std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (!o->ActiveInHierarchy()) return;
    if (o->CompareTag(tag)) out.push_back(o);
    for (GameObject* c : o->Children()) walk(c);
  };
  for (GameObject* root : _roots) walk(root);
  return out;
}

}  // namespace gloop
