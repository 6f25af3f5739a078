// Component and data-asset types by their registered names, so data files can create them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace gloop {

class Asset;

class ComponentRegistry {
 public:
  struct Entry {
    std::function<std::unique_ptr<Component>()> create;
    uint8_t hooks = 0;
  };

  template <class T>
  void Register() {
    _types[std::string(T::kTypeName)] = Entry{[] { return std::make_unique<T>(); }, Component::HooksOf<T>()};
  }
  const Entry* Find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : &it->second;
  }
  // Adds a new component of the named type to the object; null (and nothing added) for unknown names.
  Component* Add(GameObject& object, std::string_view name) const;

 private:
  std::map<std::string, Entry, std::less<>> _types;
};

class AssetRegistry {
 public:
  template <class T>
  void Register() {
    _types[std::string(T::kTypeName)] = [] { return std::make_unique<T>(); };
  }
  std::unique_ptr<Asset> Create(std::string_view name) const;

 private:
  std::map<std::string, std::function<std::unique_ptr<Asset>()>, std::less<>> _types;
};

}  // namespace gloop
