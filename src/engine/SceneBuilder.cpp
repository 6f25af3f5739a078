#include "engine/SceneBuilder.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TypeRegistry.h"

namespace gloop {

namespace {

constexpr std::uintmax_t kMaxDocumentBytes = 64u << 20;
constexpr int kMaxDepth = 64;  // deeper is a template that includes itself

class BuildContext : public FieldContext {
 public:
  BuildContext(Scene& scene, AssetDatabase* assets, const std::vector<GameObject*>& roots)
      : _scene(scene), _assets(assets), _roots(roots) {}
  GameObject* documentRoot = nullptr;

  GameObject* FindObject(std::string_view path) override {
    if (path == ".") return documentRoot;
    if (path.starts_with("./")) return documentRoot ? documentRoot->Find(path.substr(2)) : nullptr;
    if (path.starts_with("/")) return _scene.Find(path);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : _roots)
      if (root->Name() == first) return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
    return _scene.Find(path);
  }
  std::string PathOf(const GameObject& object) override { return "/" + object.Path(); }
  Asset* FindAsset(std::string_view id) override { return _assets ? _assets->Find(id) : nullptr; }
  Scene* GetScene() override { return &_scene; }

 private:
  Scene& _scene;
  AssetDatabase* _assets;
  const std::vector<GameObject*>& _roots;
};

// Writes references inside the copied tree relative to its root, so the copy points at its own parts.
class CopyContext : public FieldContext {
 public:
  CopyContext(GameObject& root, FieldContext* outer) : _root(root), _outer(outer) {}
  GameObject* FindObject(std::string_view) override { return nullptr; }
  std::string PathOf(const GameObject& object) override {
    if (&object == &_root) return ".";
    if (object.IsChildOf(_root)) {
      std::string rel = object.Name();
      for (GameObject* o = object.Parent(); o != &_root; o = o->Parent()) rel = o->Name() + "/" + rel;
      return "./" + rel;
    }
    return "/" + object.Path();
  }
  Asset* FindAsset(std::string_view id) override { return _outer ? _outer->FindAsset(id) : nullptr; }
  Scene* GetScene() override { return &_root.scene(); }

 private:
  GameObject& _root;
  FieldContext* _outer;
};

bool ReadVec3(const Json& j, const char* key, glm::vec3& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_array() || it->size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!(*it)[size_t(i)].is_number()) return false;
    double d = (*it)[size_t(i)].get<double>();
    if (!std::isfinite(d)) return false;
    out[i] = float(d);
  }
  return true;
}

}  // namespace

Json ReadJsonFile(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    Log::Warning("Cannot read '" + path + "': " + ec.message());
    return Json(Json::value_t::discarded);
  }
  if (size > kMaxDocumentBytes) {
    Log::Warning("'" + path + "' is too large to be a game document");
    return Json(Json::value_t::discarded);
  }
  std::ifstream in(path, std::ios::binary);
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) Log::Warning("'" + path + "' is not valid JSON");
  return doc;
}

const Json* TemplateLibrary::Get(std::string_view path) {
  auto it = _cache.find(path);
  if (it != _cache.end()) return &it->second;
  if (path.find("..") != std::string_view::npos) {
    Log::Warning("Template path '" + std::string(path) + "' leaves the templates folder; refused");
    return nullptr;
  }
  Json doc = ReadJsonFile(_root + "/" + std::string(path) + ".json");
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warning("Template '" + std::string(path) + "' is missing or not an object");
    return nullptr;
  }
  return &(_cache[std::string(path)] = std::move(doc));
}

SceneBuilder::SceneBuilder(Scene& scene, const ComponentRegistry& components, AssetDatabase* assets, TemplateLibrary* templates)
    : _scene(scene), _components(components), _assets(assets), _templates(templates) {}

bool SceneBuilder::BuildScene(const Json& document, const std::string& source) {
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
    Log::Error("Scene '" + source + "' has no \"objects\" list");
    return false;
  }
  for (const Json& object : document["objects"]) BuildObject(object, nullptr, source);
  return true;
}

GameObject* SceneBuilder::BuildObject(const Json& object, GameObject* parent, const std::string& source) {
  GameObject* root = Build(object, parent, nullptr, source, 0);
  if (root) _roots.push_back(root);
  return root;
}

GameObject* SceneBuilder::Build(const Json& object, GameObject* parent, GameObject* documentRoot, const std::string& source,
                                int depth) {
  if (!object.is_object()) {
    Log::Warning(source + ": an object entry is not a JSON object; skipped");
    return nullptr;
  }
  if (depth > kMaxDepth) {
    Log::Error(source + ": objects nest too deep (a template including itself?)");
    return nullptr;
  }
  // A template instance: the template's tree, with the instance's own keys laid over its root.
  if (auto t = object.find("template"); t != object.end()) {
    const Json* base = t->is_string() && _templates ? _templates->Get(t->get<std::string>()) : nullptr;
    if (!base) {
      Log::Warning(source + ": template " + t->dump() + " not found; object skipped");
      return nullptr;
    }
    Json merged = *base;
    for (auto& [key, value] : object.items()) {
      if (key == "template") continue;
      if (key == "components" || key == "children") {
        if (!merged.contains(key)) merged[key] = Json::array();
        for (auto& item : value) merged[key].push_back(item);
      } else {
        merged[key] = value;
      }
    }
    return Build(merged, parent, nullptr, source + " > " + t->get<std::string>(), depth + 1);
  }

  std::string name = object.value("name", std::string("GameObject"));
  GameObject& o = _scene.CreateObject(name, parent);
  if (!documentRoot) documentRoot = &o;
  std::string where = source + ": " + o.Path();
  if (auto it = object.find("tag"); it != object.end() && it->is_string()) o.SetTag(it->get<std::string>());
  if (auto it = object.find("layer"); it != object.end()) {
    if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32)
      o.SetLayer(int(it->get<int64_t>()));
    else
      Log::Warning(where + ": layer must be 0..31");
  }
  if (auto it = object.find("persistent"); it != object.end() && it->is_boolean()) o.SetPersistent(it->get<bool>());

  glm::vec3 position(0.0f), scale(1.0f);
  if (!ReadVec3(object, "position", position)) Log::Warning(where + ": bad position");
  if (!ReadVec3(object, "scale", scale)) Log::Warning(where + ": bad scale");
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  if (auto it = object.find("rotation"); it != object.end()) {
    if (it->is_array() && it->size() == 4) {
      glm::quat q;
      FieldVisitor dummy(FieldMode::Load, const_cast<Json&>(object), nullptr, where);
      std::string error;
      if (FieldCodec<glm::quat>::Read(*it, q, dummy, error))
        o.transform().SetLocalRotation(q);
      else
        Log::Warning(where + ": bad rotation: " + error);
    } else {
      glm::vec3 euler(0.0f);
      if (ReadVec3(object, "rotation", euler))
        o.transform().SetLocalEulerAngles(euler);
      else
        Log::Warning(where + ": bad rotation");
    }
  }

  if (auto it = object.find("components"); it != object.end() && it->is_array()) {
    for (const Json& c : *it) {
      std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
      Component* component = _components.Add(o, type);
      if (!component) {
        Log::Warning(where + ": unknown component type '" + type + "'; skipped");
        continue;
      }
      if (auto e = c.find("enabled"); e != c.end() && e->is_boolean()) component->SetEnabled(e->get<bool>());
      if (auto f = c.find("fields"); f != c.end())
        _pending.push_back({component, *f, documentRoot, where + " " + type});
    }
  }
  if (auto it = object.find("children"); it != object.end() && it->is_array())
    for (const Json& child : *it) Build(child, &o, documentRoot, source, depth + 1);
  // After the children, so an inactive parent never wakes them half-built.
  if (auto it = object.find("active"); it != object.end() && it->is_boolean()) o.SetActive(it->get<bool>());
  return &o;
}

void SceneBuilder::LoadFields() {
  BuildContext context(_scene, _assets, _roots);
  auto pending = std::move(_pending);
  _pending.clear();
  for (PendingFields& p : pending) {
    context.documentRoot = p.documentRoot;
    ::gloop::LoadFields(*p.component, p.fields, &context, p.owner);
  }
}

Json SceneBuilder::DumpObject(GameObject& root, FieldContext* outer) {
  CopyContext context(root, outer);
  std::function<Json(GameObject&)> dump = [&](GameObject& o) {
    Json j = Json::object();
    j["name"] = o.Name();
    j["tag"] = o.Tag();
    j["layer"] = o.Layer();
    j["active"] = o.ActiveSelf();
    const Transform& t = o.transform();
    j["position"] = {t.LocalPosition().x, t.LocalPosition().y, t.LocalPosition().z};
    j["rotation"] = {t.LocalRotation().x, t.LocalRotation().y, t.LocalRotation().z, t.LocalRotation().w};
    j["scale"] = {t.LocalScale().x, t.LocalScale().y, t.LocalScale().z};
    Json components = Json::array();
    for (auto& c : o.Components()) {
      if (c->IsDestroyed()) continue;
      components.push_back({{"type", std::string(c->TypeName())}, {"enabled", c->Enabled()}, {"fields", DumpFields(*c, &context)}});
    }
    j["components"] = std::move(components);
    Json children = Json::array();
    for (GameObject* child : o.Children())
      if (!child->IsDestroyQueued()) children.push_back(dump(*child));
    j["children"] = std::move(children);
    return j;
  };
  return dump(root);
}

}  // namespace gloop
