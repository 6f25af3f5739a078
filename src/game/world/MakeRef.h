// A Ref to a live component (or one of its interfaces), for code that finds its companions at run time.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

template <class T>
Ref<T> MakeRef(T* target) {
  auto* component = dynamic_cast<Component*>(target);
  if (!component) return {};
  return Ref<T>(&component->scene(), component->Id(), target);
}

}  // namespace gloop
