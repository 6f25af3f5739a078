/*
 * Ties a component to its owner: lookups go through the owning object to its scene and engine,
 * while routines and delayed calls go to the engine's schedulers under this component's name.
 * Changes to the enabled and resting flags are stored here first and then reported to the scene.
 */
#include "engine/Component.h"

#include "engine/DelayedCalls.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectStorage.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace gloop {

void* Component::operator new(std::size_t size) { return object_storage::Allocate(size); }
void Component::operator delete(void* block, std::size_t size) noexcept { object_storage::Free(block, size); }

Transform& Component::transform() const { return _owner->transform(); }
Scene& Component::scene() const { return _owner->scene(); }
Engine& Component::engine() const { return _owner->scene().engine(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_id) scene().MarkState(*this);
  // Before Awake, or under an inactive object, only the flag changes and no notification goes out.
  if (_destroyed || !_awoken || !_owner->ActiveInHierarchy()) return;
  if (enabled)
    scene().NotifyEnabled(*this);
  else
    scene().NotifyDisabled(*this);
}

void Component::SetResting(bool resting) {
  if (_resting == resting) return;
  _resting = resting;
  if (_id && !_destroyed) scene().MarkState(*this);
}

bool Component::IsActiveAndEnabled() const { return _enableNotified && !_destroyed; }

RoutineId Component::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) {
    // A sleeping component has nothing to run routines for; say so, the caller likely expects it to run.
    Log::Warning("Routine not started: " + _owner->Path() + " " + std::string(TypeName()) + " is inactive or disabled");
    return {};
  }
  return engine().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { engine().Routines().Stop(id); }
void Component::StopAllRoutines() { engine().Routines().StopAll(this); }

void Component::Invoke(float seconds, Callback<void()> fn) {
  // Inside a fixed step the delay counts from that step's time: 0.5 s asked for in the step at
  // 2.00 falls due at 2.50.
  engine().Delayed().PostAt(_id, engine().Time().TimeAsDouble() + seconds, std::move(fn));
}

}  // namespace gloop
