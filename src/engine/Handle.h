// Generation-checked handles to things that can die (objects, colliders, agents, tweens, routines)
// and the references authored fields hold to objects, components, data assets and templates.
#pragma once

#include <cstdint>
#include <string>  // also declares std::hash, specialised below
#include <utility>
#include <vector>

namespace gloop {

// {index, generation}; generation 0 is the null handle. A handle outlives its target safely: once
// the slot is freed its generation moves on and the stale handle resolves to nothing.
template <class Tag>
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool IsNull() const { return generation == 0; }
  constexpr explicit operator bool() const { return generation != 0; }
  friend constexpr bool operator==(Handle, Handle) = default;
  friend constexpr auto operator<=>(Handle a, Handle b) {
    return a.index != b.index ? a.index <=> b.index : a.generation <=> b.generation;
  }
};

using ObjectId = Handle<struct ObjectTag>;
using ColliderId = Handle<struct ColliderTag>;
using BodyId = Handle<struct BodyTag>;
using AgentId = Handle<struct AgentTag>;
using TweenId = Handle<struct TweenTag>;
using RoutineId = Handle<struct RoutineTag>;
using ComponentId = Handle<struct ComponentTag>;

class Asset;
class Component;
class GameObject;
class Scene;

namespace detail {
bool ComponentAlive(const Scene* scene, ComponentId id);
void PrefetchComponent(const Scene* scene, ComponentId id, const void* target);
}  // namespace detail

// A reference to a scene object that may die; resolves to null once it has.
struct ObjectRef {
  ObjectId id;
  GameObject* Get(const Scene& scene) const;
  bool IsNull() const { return id.IsNull(); }
};

// A reference to a component of type T on some object (the first one of that type when loaded).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const Scene* scene, ComponentId id, T* ptr) : _scene(scene), _id(id), _ptr(ptr) {}
  T* Get() const;
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ComponentId Id() const { return _id; }
  // Asks memory for the target and for what tells whether it lives, ahead of a Get.
  void Prefetch() const { detail::PrefetchComponent(_scene, _id, _ptr); }

 private:
  const Scene* _scene = nullptr;
  ComponentId _id;
  T* _ptr = nullptr;
};

// A shared data asset by id ("Enemies/Guard"). Assets live for the whole run.
template <class T>
struct AssetRef {
  T* asset = nullptr;
  T* operator->() const { return asset; }
  T* Get() const { return asset; }
  explicit operator bool() const { return asset != nullptr; }
};

// A template (prefab) by its path under the data templates folder, instantiated on demand.
struct TemplateRef {
  std::string path;
  bool IsNull() const { return path.empty(); }
};

template <class T>
T* Ref<T>::Get() const {
  return detail::ComponentAlive(_scene, _id) ? _ptr : nullptr;
}

// A Ref to a live component, or to one of the interfaces a component implements; null when `target`
// is null or not a component. Where it is used, Component must be a complete type (`C` only delays
// that check to the use).
template <class T, class C = Component>
Ref<T> RefTo(T* target) {
  auto* component = dynamic_cast<C*>(target);
  return component ? Ref<T>(&component->scene(), component->Id(), target) : Ref<T>();
}

// The scene object a referenced interface lives on; null once it is gone.
template <class T, class C = Component>
GameObject* ObjectOf(const Ref<T>& ref) {
  auto* component = dynamic_cast<C*>(ref.Get());
  return component ? &component->gameObject() : nullptr;
}

// Slot storage behind a handle type: stable indices, freed slots reused with a new generation.
template <class T, class H>
class HandlePool {
 public:
  template <class... Args>
  H Emplace(Args&&... args) {
    uint32_t index;
    if (!_free.empty()) {
      index = _free.back();
      _free.pop_back();
    } else {
      index = static_cast<uint32_t>(_slots.size());
      _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    slot.value = T(std::forward<Args>(args)...);
    slot.alive = true;
    if (slot.generation == 0) slot.generation = 1;
    ++_count;
    return H{index, slot.generation};
  }

  T* Get(H h) {
    if (h.IsNull() || h.index >= _slots.size()) return nullptr;
    Slot& slot = _slots[h.index];
    return slot.alive && slot.generation == h.generation ? &slot.value : nullptr;
  }
  const T* Get(H h) const { return const_cast<HandlePool*>(this)->Get(h); }

  bool Remove(H h) {
    if (!Get(h)) return false;
    Slot& slot = _slots[h.index];
    slot.alive = false;
    slot.value = T();
    if (++slot.generation == 0) slot.generation = 1;
    _free.push_back(h.index);
    --_count;
    return true;
  }

  size_t Count() const { return _count; }
  // Where a handle's slot is kept (null past the end): a long walk asks memory for it ahead.
  const void* SlotAddress(H h) const { return h.index < _slots.size() ? &_slots[h.index] : nullptr; }

  // Visits live entries in slot order (stable while nothing is added or removed).
  template <class F>
  void ForEach(F&& f) {
    for (uint32_t i = 0; i < _slots.size(); ++i)
      if (_slots[i].alive) f(H{i, _slots[i].generation}, _slots[i].value);
  }

 private:
  struct Slot {
    T value{};
    uint32_t generation = 0;
    bool alive = false;
  };
  std::vector<Slot> _slots;
  std::vector<uint32_t> _free;
  size_t _count = 0;
};

}  // namespace gloop

template <class Tag>
struct std::hash<gloop::Handle<Tag>> {
  size_t operator()(gloop::Handle<Tag> h) const noexcept {
    return std::hash<uint64_t>{}((uint64_t(h.generation) << 32) | h.index);
  }
};
