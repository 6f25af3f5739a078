// Designer data assets by id: every asset file under the data assets folder, loaded once and shared.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"

namespace gloop {

class AssetRegistry;

class AssetDatabase {
 public:
  explicit AssetDatabase(const AssetRegistry& registry) : _registry(&registry) {}

  // Strict loading warns about every member of an asset file that no field reads (designer checks).
  void SetStrict(bool strict) { _strict = strict; }

  // Loads every "*.json" below `root`. Files are read in path order; all assets exist before any field
  // is read, so assets may refer to each other. A bad file is skipped with a warning naming it.
  // Returns the number of assets loaded.
  size_t LoadFolder(const std::string& root);
  // Adds an asset made in code (tests, generated data).
  Asset& Add(std::string id, std::unique_ptr<Asset> asset);

  Asset* Find(std::string_view id) const;
  template <class T>
  T* Get(std::string_view id) const {
    return dynamic_cast<T*>(Find(id));
  }
  // Every asset of kind T in `folder` and below, in id order (stable across runs and machines).
  template <class T>
  std::vector<T*> LoadAll(std::string_view folder) const {
    std::vector<T*> out;
    std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    for (auto& [id, asset] : _assets)
      if (id.compare(0, prefix.size(), prefix) == 0)
        if (T* t = dynamic_cast<T*>(asset.get())) out.push_back(t);
    return out;
  }
  size_t Count() const { return _assets.size(); }

 private:
  const AssetRegistry* _registry;
  bool _strict = false;
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> _assets;
};

}  // namespace gloop
