// Base of every behaviour attached to a scene object; the engine alone calls its lifecycle hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <type_traits>

#include "engine/Callback.h"
#include "engine/Handle.h"

namespace gloop {

class Collider;
class Engine;
class Routine;
class FieldVisitor;
class GameObject;
class Scene;
class Transform;

// Which per-step hooks a component type overrides, so the loop only visits those that have work.
enum ComponentHooks : uint8_t {
  kHookFixedUpdate = 1 << 0,
  kHookUpdate = 1 << 1,
  kHookLateUpdate = 1 << 2,
};

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  // Components live in the scene objects' storage (engine/ObjectStorage.h), next to their object.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  // The name the type registered under; data files and dumps use it.
  virtual std::string_view TypeName() const = 0;
  // Lists the authored fields once: loading, remote overrides, copies and dumps all go through it.
  virtual void VisitFields(FieldVisitor&) {}

  // Asks memory for what the next per-step hook reads beyond the component's first lines: the loop
  // calls it a few components ahead of running them, as a crowd's creatures lie all over memory.
  // A hint only; nothing may change here.
  virtual void PrefetchForStep() const {}

  // Lifecycle, called by the engine only. Awake when the object first becomes active; OnEnable and
  // OnDisable on every change of active-and-enabled; Start before the first step, after every Awake of
  // the objects that were loaded with this one; OnDestroy at the end of the frame that destroyed it.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  GameObject& gameObject() const { return *_owner; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  ComponentId Id() const { return _id; }

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return _started; }
  bool IsDestroyed() const { return _destroyed; }

  // Routines run until done, until stopped, or until this component is disabled or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // A component with nothing to do until something wakes it (an effect that is over) leaves the
  // per-step hooks alone: the loop does not even reach it. It stays so until it says otherwise.
  void SetResting(bool resting);
  bool IsResting() const { return _resting; }
  // Calls fn after `seconds` of game time unless this component is destroyed first.
  void Invoke(float seconds, Callback<void()> fn);

  template <class T>
  static constexpr uint8_t HooksOf() {
    uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kHookLateUpdate;
    return hooks;
  }

 private:
  friend class Scene;
  friend class GameObject;
  GameObject* _owner = nullptr;
  ComponentId _id;
  uint8_t _hooks = 0;
  bool _enabled = true;
  bool _awoken = false;
  bool _enableNotified = false;  // OnEnable delivered and not yet matched by OnDisable
  bool _started = false;
  bool _destroyed = false;
  bool _destroyQueued = false;
  bool _resting = false;
};

// Declares the registered name of a component type inside its class body.
#define GLOOP_COMPONENT(Type)                                       \
 public:                                                            \
  static constexpr std::string_view kTypeName = #Type;              \
  std::string_view TypeName() const override { return kTypeName; } \
                                                                    \
 private:

}  // namespace gloop
