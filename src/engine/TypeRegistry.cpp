#include "engine/TypeRegistry.h"

#include "engine/AssetDatabase.h"
#include "engine/GameObject.h"

namespace gloop {

Component* ComponentRegistry::Add(GameObject& object, std::string_view name) const {
  const Entry* entry = Find(name);
  return entry ? object.AddComponent(Owned<Component>(entry->create().release()), entry->hooks) : nullptr;
}

std::unique_ptr<Asset> AssetRegistry::Create(std::string_view name) const {
  auto it = _types.find(name);
  return it == _types.end() ? nullptr : it->second();
}

}  // namespace gloop
