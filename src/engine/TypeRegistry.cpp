/*
 * Two name-to-factory maps, one for components and one for assets, live behind owned pointers, so
 * the header needs no map. Register in the header hands Put a function that makes the type, and
 * Add or Create later looks the name up and calls it.
 */
#include "engine/TypeRegistry.h"

#include <functional>
#include <map>
#include <string>

#include "engine/AssetDatabase.h"
#include "engine/GameObject.h"

namespace gloop {

struct ComponentRegistry::Types {
  // std::less<> lets Find search with a string_view without building a string.
  std::map<std::string, Entry, std::less<>> byName;
};

ComponentRegistry::ComponentRegistry() : _types(MakeOwned<Types>()) {}
ComponentRegistry::~ComponentRegistry() = default;

// Registering a name again overwrites its entry in place, so pointers from Find then show the new
// one.
void ComponentRegistry::Put(std::string_view name, Entry entry) { _types->byName[std::string(name)] = entry; }

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
  auto it = _types->byName.find(name);
  return it == _types->byName.end() ? nullptr : &it->second;
}

Component* ComponentRegistry::Add(GameObject& object, std::string_view name) const {
  const Entry* entry = Find(name);
  return entry ? object.AddComponent(Owned<Component>(entry->create()), entry->hooks) : nullptr;
}

struct AssetRegistry::Types {
  std::map<std::string, Asset* (*)(), std::less<>> byName;
};

AssetRegistry::AssetRegistry() : _types(MakeOwned<Types>()) {}
AssetRegistry::~AssetRegistry() = default;

void AssetRegistry::Put(std::string_view name, Asset* (*create)()) { _types->byName[std::string(name)] = create; }

Owned<Asset> AssetRegistry::Create(std::string_view name) const {
  auto it = _types->byName.find(name);
  return it == _types->byName.end() ? nullptr : Owned<Asset>(it->second());
}

}  // namespace gloop
