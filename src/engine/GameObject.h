// A scene object: name, tag, layer, activity, place in the hierarchy, transform and components.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Owned.h"
#include "engine/Transform.h"

namespace gloop {

class Scene;

// Aligned to a cache line so that what every step reads of an object (its scene, its parent and its
// pose, listed first) is one line: a crowd's frame reads it of thousands of creatures.
class alignas(64) GameObject {
 public:
  GameObject(Scene& scene, ObjectId id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  // In the scene objects' storage (engine/ObjectStorage.h), beside the components built with it.
  static void* operator new(std::size_t size, std::align_val_t);
  static void operator delete(void* block, std::size_t size, std::align_val_t) noexcept;

  ObjectId Id() const { return _id; }
  Scene& scene() const { return *_scene; }
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // Survives scene loads (the run's long-lived objects). Applies to root objects.
  bool Persistent() const { return _persistent; }
  void SetPersistent(bool persistent) { _persistent = persistent; }
  bool IsDestroyQueued() const { return _destroyQueued; }

  GameObject* Parent() const { return _parent; }
  const std::vector<GameObject*>& Children() const { return _children; }
  // Re-parents (nullptr: to the root list). Keeps the world pose when asked, like designers expect.
  void SetParent(GameObject* parent, bool keepWorldPose = true);
  int SiblingIndex() const;
  // "Child/Grandchild" below this object; empty path is this object.
  GameObject* Find(std::string_view path);
  GameObject* FindChild(std::string_view name) const;
  bool IsChildOf(const GameObject& ancestor) const;
  std::string Path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    T* raw = new T(std::forward<Args>(args)...);
    Attach(Owned<Component>(raw), Component::HooksOf<T>());
    return raw;
  }
  Component* AddComponent(Owned<Component> component, uint8_t hooks) {
    Component* raw = component.get();
    Attach(std::move(component), hooks);
    return raw;
  }

  const std::vector<Owned<Component>>& Components() const { return _components; }
  Component* GetComponent(std::string_view typeName) const;

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->_destroyed)
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : _children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

 private:
  friend class Scene;
  void Attach(Owned<Component> component, uint8_t hooks);
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (!c->_destroyed)
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    AppendComponents(out);
    for (GameObject* child : _children) child->CollectInChildren(out, includeInactive);
  }

  Scene* _scene;
  GameObject* _parent = nullptr;
  Transform _transform;
  ObjectId _id;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;  // becomes true when the scene activates the object
  bool _persistent = false;
  bool _destroyQueued = false;
  bool _dormant = false;  // built but not yet woken by the scene
  std::vector<GameObject*> _children;
  std::vector<Owned<Component>> _components;
  std::string _name;
  std::string _tag = "Untagged";
};

}  // namespace gloop
