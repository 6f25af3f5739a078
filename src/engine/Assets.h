// The base of designer data assets: JSON files under the data assets folder, one shared instance each.
#pragma once

#include <string>
#include <string_view>

#include "engine/Fields.h"

namespace gloop {

class Asset {
 public:
  virtual ~Asset() = default;
  virtual std::string_view TypeName() const = 0;
  virtual void VisitFields(FieldVisitor&) {}
  // "Folder/Name": the file's path below the assets folder, without ".json".
  const std::string& Id() const { return _id; }
  // The file name without folder and extension, as designers see it.
  std::string Name() const;

 private:
  friend class AssetDatabase;
  std::string _id;
};

#define GLOOP_ASSET(Type)                                           \
 public:                                                            \
  static constexpr std::string_view kTypeName = #Type;              \
  std::string_view TypeName() const override { return kTypeName; } \
                                                                    \
 private:

}  // namespace gloop
