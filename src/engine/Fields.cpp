#include "engine/Fields.h"

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/FieldNames.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace gloop {

GameObject* ObjectRef::Get(const Scene& scene) const { return scene.Resolve(id); }

void FieldVisitor::Fail(std::string_view field, std::string_view why) {
  ++_errors;
  Log::Warning(_owner + "." + std::string(field) + ": " + std::string(why) + "; the field keeps its value");
}

namespace detail {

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

int LoadFields(Component& component, Json& fields, FieldContext* context, const std::string& owner) {
  FieldVisitor v(FieldMode::Load, fields, context, owner);
  component.VisitFields(v);
  // After loading: a field that is only written once it holds a value is listed then.
  WarnUnknownFields(fields, DumpFields(component, context), owner);
  return v.ErrorCount();
}

int WarnUnknownFields(const Json& authored, const Json& listed, const std::string& owner) {
  if (!authored.is_object() || !listed.is_object()) return 0;
  int warned = 0;
  for (auto it = authored.begin(); it != authored.end(); ++it) {
    auto known = listed.find(it.key());
    if (known == listed.end()) {
      Log::Warning(owner + ": no field named '" + it.key() + "'; it is ignored (misspelt?)");
      ++warned;
    } else {
      warned += WarnUnknownFields(*it, *known, owner + "." + it.key());
    }
  }
  return warned;
}

}  // namespace gloop
