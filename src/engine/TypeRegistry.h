// Component and data-asset types by their registered names, so data files can create them.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Owned.h"

namespace gloop {

class Asset;

class ComponentRegistry {
 public:
  struct Entry {
    Component* (*create)() = nullptr;  // a new component of the type, made with new
    uint8_t hooks = 0;
  };

  ComponentRegistry();
  ~ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  template <class T>
  void Register() {
    Put(T::kTypeName, Entry{[]() -> Component* { return new T(); }, Component::HooksOf<T>()});
  }
  const Entry* Find(std::string_view name) const;
  // Adds a new component of the named type to the object; null (and nothing added) for unknown names.
  Component* Add(GameObject& object, std::string_view name) const;

 private:
  void Put(std::string_view name, Entry entry);
  struct Types;  // by name, in TypeRegistry.cpp
  Owned<Types> _types;
};

class AssetRegistry {
 public:
  AssetRegistry();
  ~AssetRegistry();
  AssetRegistry(const AssetRegistry&) = delete;
  AssetRegistry& operator=(const AssetRegistry&) = delete;

  template <class T>
  void Register() {
    Put(T::kTypeName, []() -> Asset* { return new T(); });
  }
  // A new asset of the named type; null for unknown names.
  Owned<Asset> Create(std::string_view name) const;

 private:
  void Put(std::string_view name, Asset* (*create)());
  struct Types;  // by name, in TypeRegistry.cpp
  Owned<Types> _types;
};

}  // namespace gloop
