// A component reference made from an interface pointer, for interfaces that components implement.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

// Null when `target` is null or not a component.
template <class T>
Ref<T> RefTo(T* target) {
  auto* component = dynamic_cast<Component*>(target);
  return component ? Ref<T>(&component->scene(), component->Id(), target) : Ref<T>();
}

// The scene object a referenced interface lives on; null once it is gone.
template <class T>
GameObject* ObjectOf(const Ref<T>& ref) {
  auto* component = dynamic_cast<Component*>(ref.Get());
  return component ? &component->gameObject() : nullptr;
}

}  // namespace gloop
