#include "engine/Fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace gloop {

GameObject* ObjectRef::Get(const Scene& scene) const { return scene.Resolve(id); }

void FieldVisitor::Fail(std::string_view field, std::string_view why) {
  ++_errors;
  Log::Warning(_owner + "." + std::string(field) + ": " + std::string(why) + "; the field keeps its value");
}

int FieldVisitor::ReportUnknownFields() {
  if (_mode != FieldMode::Load || !_json->is_object()) return 0;
  int unknown = 0;
  for (auto& [key, value] : _json->items()) {
    if (std::find(_seen.begin(), _seen.end(), key) != _seen.end()) continue;
    ++unknown;
    Log::Warning(_owner + ": no field named '" + key + "'; it is ignored (misspelt?)");
  }
  return unknown;
}

namespace detail {

namespace {
// Whole numbers in full, others to the seven digits a float holds: warnings are read by designers.
std::string Number(double value) {
  char text[32];
  if (value == std::floor(value) && std::abs(value) < 1e15)
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}
}  // namespace

bool CheckNumber(double value, const NumberBounds& bounds, std::string& error) {
  if (value >= bounds.min && value <= bounds.max) return true;
  error = Number(value) + (std::isinf(bounds.max) ? " is out of range (at least " + Number(bounds.min) + ")"
                                                   : " is out of range (" + Number(bounds.min) + " to " + Number(bounds.max) + ")");
  return false;
}

bool CheckLength(size_t length, const LengthBounds& bounds, std::string& error) {
  if (length >= bounds.min && length <= bounds.max) return true;
  error = "holds " + std::to_string(length) + " where " +
          (bounds.min == bounds.max ? std::to_string(bounds.min) : std::to_string(bounds.min) + " to " + std::to_string(bounds.max)) +
          " are allowed";
  return false;
}

GameObject* FindRefObject(const Json& j, FieldVisitor& v, std::string& error) {
  if (!j.is_string()) {
    error = "expected an object path";
    return nullptr;
  }
  if (!v.Context()) {
    error = "references cannot be read here";
    return nullptr;
  }
  GameObject* o = v.Context()->FindObject(j.get<std::string>());
  if (!o) error = "no object at '" + j.get<std::string>() + "'";
  return o;
}

Json WriteObjectPath(GameObject* object, FieldVisitor& v) {
  if (!object) return nullptr;
  return v.Context() ? Json(v.Context()->PathOf(*object)) : Json("/" + object->Path());
}

const std::vector<std::unique_ptr<Component>>& ComponentsOf(GameObject& object) { return object.Components(); }
ComponentId IdOf(const Component& c) { return c.Id(); }
Scene* SceneOf(GameObject& object) { return &object.scene(); }
bool ComponentAlive(const Scene* scene, ComponentId id) { return scene && scene->Resolve(id) != nullptr; }
GameObject* OwnerOf(const Component& c) { return &c.gameObject(); }
std::string AssetIdOf(const Asset& a) { return a.Id(); }

}  // namespace detail

bool FieldCodec<ObjectRef>::Read(const Json& j, ObjectRef& out, FieldVisitor& v, std::string& error) {
  if (j.is_null()) return out = {}, true;
  GameObject* o = detail::FindRefObject(j, v, error);
  if (!o) return false;
  out.id = o->Id();
  return true;
}

Json FieldCodec<ObjectRef>::Write(const ObjectRef& ref, FieldVisitor& v) {
  Scene* scene = v.Context() ? v.Context()->GetScene() : nullptr;
  return scene ? detail::WriteObjectPath(ref.Get(*scene), v) : Json(nullptr);
}

Json DumpFields(Component& component, FieldContext* context) {
  Json json = Json::object();
  FieldVisitor v(FieldMode::Dump, json, context, component.gameObject().Path() + " " + std::string(component.TypeName()));
  component.VisitFields(v);
  return json;
}

int LoadFields(Component& component, Json& fields, FieldContext* context, const std::string& owner, bool strict) {
  FieldVisitor v(FieldMode::Load, fields, context, owner);
  v.SetStrict(strict);
  component.VisitFields(v);
  v.ReportUnknownFields();
  return v.ErrorCount();
}

}  // namespace gloop
