// Every live scene object and component of a run, their activation, start and destruction.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace gloop {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *_engine; }

  // A new active object at the root (or under `parent`). Its components awake as they are added.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Destruction happens at the end of the frame; until then the object still answers.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Destroys everything queued so far; the loop calls it at the end of each frame.
  void FlushDestroyed();
  // Destroys every object that is not persistent, now (scene change, shutdown).
  void DestroyAllTransient();
  void DestroyAll();

  GameObject* Resolve(ObjectId id) const;
  Component* Resolve(ComponentId id) const;

  const std::vector<GameObject*>& Roots() const { return _roots; }
  // "Root/Child/Grandchild"; a leading '/' is allowed. Finds inactive objects too.
  GameObject* Find(std::string_view path) const;
  // First object of that name anywhere, depth first in root order; active ones only unless asked.
  GameObject* FindByName(std::string_view name, bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (GameObject* root : _roots)
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* root : _roots)
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  size_t ObjectCount() const { return _objects.Count(); }

  // While building, new objects and components stay dormant; EndBuild wakes the built roots in
  // creation order (Awake and OnEnable per component) so that every Start comes after all of them.
  void BeginBuild();
  void EndBuild();
  bool Building() const { return _buildDepth > 0; }

  // Per-step hooks, in registration order. Only started, active and enabled components are called.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();

 private:
  friend class GameObject;
  friend class Component;

  void Register(GameObject& owner, Component& component, uint8_t hooks);
  void OnParentChanged(GameObject& object, GameObject* oldParent);
  void RefreshActivity(GameObject& object);
  void Activate(GameObject& object);
  void MarkActive(GameObject& object, std::vector<GameObject*>& woken);
  void Wake(const std::vector<GameObject*>& woken);
  void Deactivate(GameObject& object);
  void NotifyEnabled(Component& c);
  void NotifyDisabled(Component& c);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void RunHookList(std::vector<ComponentId>& list, size_t& dead, void (Component::*hook)());
  void CountDead(const Component& c);
  void MarkState(const Component& c);

 public:
  // What the loop needs to know of a live component without reaching into it: the steps and the
  // physics sync pass over many switched-off pooled creatures, and each one reached costs a trip to
  // memory. Indexed by the component's slot; only meaningful for a live id.
  enum StateBits : uint8_t { kStateRuns = 1, kStateActiveAndEnabled = 2, kStateEnabled = 4, kStateResting = 8 };
  uint8_t StateOf(ComponentId id) const { return id.index < _states.size() ? _states[id.index] : 0; }
  // Asks memory for the record a Resolve of `id` reads.
  void PrefetchSlot(ComponentId id) const;

 private:

  Engine* _engine;
  HandlePool<Owned<GameObject>, ObjectId> _objects;
  HandlePool<Component*, ComponentId> _components;
  std::vector<GameObject*> _roots;
  std::vector<ComponentId> _fixedList, _updateList, _lateList, _pendingStart;
  size_t _fixedDead = 0, _updateDead = 0, _lateDead = 0;  // destroyed entries each list still holds
  std::vector<uint8_t> _states;  // StateBits by component slot
  std::vector<ObjectId> _destroyQueue;
  std::vector<ComponentId> _componentDestroyQueue;
  std::vector<ObjectId> _builtRoots;
  int _buildDepth = 0;
};

}  // namespace gloop
