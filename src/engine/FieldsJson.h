// The field visitor's document side: authored fields read from and written to JSON. Only the files that
// load, dump or copy fields include this; components list their fields through engine/Fields.h alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Fields.h"
#include "engine/JsonFwd.h"

namespace gloop {

class JsonFieldVisitor final : public FieldVisitor {
 public:
  // `owner` names what is visited ("Room/Door Door.price") in warnings.
  JsonFieldVisitor(FieldMode mode, Json& json, FieldContext* context, std::string owner)
      : FieldVisitor(mode, context, std::move(owner)), _json(&json) {}

  int ReportUnknownFields() override;
  void Fail(std::string_view field, std::string_view why) override;

 protected:
  bool ReadBool(std::string_view name, bool& out) override;
  bool ReadInteger(std::string_view name, int64_t& out, int64_t min, int64_t max) override;
  bool ReadUnsigned(std::string_view name, uint64_t& out, uint64_t max) override;
  bool ReadNumber(std::string_view name, double& out, double largest) override;
  bool ReadText(std::string_view name, std::string& out) override;
  bool ReadFloats(std::string_view name, float* out, int count) override;
  bool ReadRotation(std::string_view name, glm::quat& out) override;
  bool ReadObjectRef(std::string_view name, ObjectRef& out) override;
  bool ReadTemplateRef(std::string_view name, TemplateRef& out) override;
  bool ReadComponent(std::string_view name, void* (*cast)(Component*), const Scene*& scene, ComponentId& id,
                     void*& found) override;
  bool ReadAsset(std::string_view name, std::string& id, Asset*& found) override;
  bool ReadList(std::string_view name, FieldList& list) override;

  void WriteBool(std::string_view name, bool value) override;
  void WriteInteger(std::string_view name, int64_t value) override;
  void WriteUnsigned(std::string_view name, uint64_t value) override;
  void WriteNumber(std::string_view name, double value) override;
  void WriteText(std::string_view name, const std::string& value) override;
  void WriteFloats(std::string_view name, const float* values, int count) override;
  void WriteRotation(std::string_view name, const glm::quat& value) override;
  void WriteObjectRef(std::string_view name, const ObjectRef& value) override;
  void WriteTemplateRef(std::string_view name, const TemplateRef& value) override;
  void WriteObject(std::string_view name, GameObject* object) override;
  void WriteAsset(std::string_view name, const Asset* asset) override;
  void WriteList(std::string_view name, FieldList& list) override;

  void Object(std::string_view name, void* target, void (*visit)(void* target, FieldVisitor& v)) override;

 private:
  // Loading: the member `name` (noted as asked for), or null when absent; on a list item, the item.
  const Json* Find(std::string_view name);
  // Dumping: where `name` is written; on a list item, the item.
  Json& Slot(std::string_view name);
  Json WriteObjectPath(GameObject* object);
  Json* _json;
  // On one item of a list of plain values: the empty name is the item, and its fault is kept for the
  // list to report.
  bool _onItem = false;
  std::string _itemFault;
  std::vector<std::string> _seen;
};

// Whole-object helpers.
Json DumpFields(Component& component, FieldContext* context);
int LoadFields(Component& component, Json& fields, FieldContext* context, const std::string& owner, bool strict = false);
template <HasVisitFields T>
Json DumpStruct(T& value, FieldContext* context = nullptr) {
  Json json = Json::object();
  JsonFieldVisitor v(FieldMode::Dump, json, context, "");
  value.VisitFields(v);
  return json;
}
// Overwrites only the fields present in `json`; returns the number of rejected fields.
template <HasVisitFields T>
int LoadStruct(T& value, Json& json, const std::string& owner, FieldContext* context = nullptr) {
  JsonFieldVisitor v(FieldMode::Load, json, context, owner);
  value.VisitFields(v);
  return v.ErrorCount();
}

// A rotation written [x, y, z, w], as fields and scene objects hold theirs; false with `error` when it
// is not four finite numbers of some length.
bool ReadRotation(const Json& j, glm::quat& out, std::string& error);

}  // namespace gloop
