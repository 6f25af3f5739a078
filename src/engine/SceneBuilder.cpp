/*
 * Turns JSON object documents into live scene objects, and live objects back into documents.
 * Building takes two passes: the first creates objects, transforms and components and queues each
 * component's field data, and LoadFields then reads that queue. The split matters because a field
 * may name an object by path, and that object may come later in the same document. Templates are
 * merged into plain object documents before anything is created, so one recursive routine handles
 * both kinds. Two field contexts translate between paths and objects, one for loading and one for
 * dumping.
 */
#include "engine/SceneBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TypeRegistry.h"

namespace gloop {

namespace {

// 64 MiB, handed to ReadFile as the most it may read.
constexpr size_t kMaxDocumentBytes = size_t{64} << 20;
constexpr int kMaxDepth = 64;  // deeper is a template that includes itself

// Resolves the paths and asset ids met while fields load. It keeps a reference to the builder's
// root list, so it must not outlive the builder.
class BuildContext : public FieldContext {
 public:
  BuildContext(Scene& scene, AssetDatabase* assets, const std::vector<GameObject*>& roots)
      : _scene(scene), _assets(assets), _roots(roots) {}
  // LoadFields sets this before each component, since "." and "./Child" mean a different object
  // for each template instance.
  GameObject* documentRoot = nullptr;

  // The prefix picks the starting point: "." and "./" the document root, "/" the scene. For a bare
  // path such as "Door/Hinge", the first built root called "Door" decides the result, even if it
  // has no "Hinge"; the scene is searched only when no built root has that name.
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
  // The leading slash makes FindObject start from the scene's roots when it reads the path back.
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
  // With root Crab, the object Hand under Arm starts as "Hand", becomes "Arm/Hand", and the walk
  // stops at Crab, giving "./Arm/Hand". The IsChildOf test guarantees that the walk meets the root
  // before it runs out of parents. Objects outside the tree get a full scene path, so a copy keeps
  // pointing at the same outside object.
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

// The keys Build reads. A key added there must be added here too, or strict building will warn
// about it.
constexpr std::string_view kObjectKeys[] = {"name", "tag", "layer", "active", "persistent", "position",
                                            "rotation", "scale", "components", "children", "template"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};

template <size_t N>
void WarnUnknownKeys(const Json& j, const std::string_view (&known)[N], const std::string& where) {
  for (auto& [key, value] : j.items())
    if (std::find(std::begin(known), std::end(known), key) == std::end(known))
      Log::Warning(where + ": unknown key '" + key + "'");
}

// A missing key counts as success and leaves `out` alone, so the caller's default stands. False
// means a wrong shape, a non-number or a non-finite value; the numbers before the bad one may
// already be in `out`.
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

Json ReadJsonFile(const std::string& path, std::string* error) {
  std::string text, why;
  // Starts out discarded, so a failed read and a failed parse both end in the single report below.
  Json doc(Json::value_t::discarded);
  if (!ReadFile(path, &text, &why, kMaxDocumentBytes)) {
    why = "cannot be read: " + why;
  } else {
    doc = ParseJson(text, &why);
    if (doc.is_discarded()) why = "is not valid JSON: " + why;
  }
  if (doc.is_discarded()) {
    Log::Warning("'" + path + "' " + why);
    if (error) *error = why;
  }
  return doc;
}

// Map entries stay put when others are added, so pointers handed out by Get survive later loads.
// The transparent comparator lets Get search by string_view without building a string.
struct TemplateLibrary::Documents {
  std::map<std::string, Json, std::less<>> byPath;
};

TemplateLibrary::TemplateLibrary() : _documents(std::make_unique<Documents>()) {}
// Defined here because unique_ptr needs the complete Documents type to delete it.
TemplateLibrary::~TemplateLibrary() = default;

// Get looks in the map first, so a document added here takes precedence over a file of the same
// path and needs no file at all.
void TemplateLibrary::Add(std::string path, Json object) { _documents->byPath[std::move(path)] = std::move(object); }

const Json* TemplateLibrary::Get(std::string_view path) {
  auto it = _documents->byPath.find(path);
  if (it != _documents->byPath.end()) return &it->second;
  // Refuses two dots anywhere in the path, even inside a name such as "a..b".
  if (path.find("..") != std::string_view::npos) {
    Log::Warning("Template path '" + std::string(path) + "' leaves the templates folder; refused");
    return nullptr;
  }
  Json doc = ReadJsonFile(_root + "/" + std::string(path) + ".json");
  // Failures are not remembered: each later request tries the file again and warns again.
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warning("Template '" + std::string(path) + "' is missing or not an object");
    return nullptr;
  }
  return &(_documents->byPath[std::string(path)] = std::move(doc));
}

// Field data waiting for LoadFields. The JSON is a copy because a merged template document lives
// only as long as the Build call that made it.
struct SceneBuilder::PendingFields {
  Component* component;
  Json fields;
  GameObject* documentRoot;
  std::string owner;
};

SceneBuilder::SceneBuilder(Scene& scene, const ComponentRegistry& components, AssetDatabase* assets, TemplateLibrary* templates)
    : _scene(scene), _components(components), _assets(assets), _templates(templates) {}
SceneBuilder::~SceneBuilder() = default;

// False only when the "objects" list itself is unusable. A bad entry is skipped with its own
// message and the rest are still built.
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
  // Remembered even when it has a parent, so bare paths in fields can start at this object.
  if (root) _roots.push_back(root);
  return root;
}

// A null `documentRoot` makes the new object the start of "./" paths for its whole subtree;
// children inherit it.
GameObject* SceneBuilder::Build(const Json& object, GameObject* parent, GameObject* documentRoot, const std::string& source,
                                int depth) {
  if (!object.is_object()) {
    Log::Warning(source + ": an object entry is not a JSON object; skipped");
    return nullptr;
  }
  // Both child levels and template expansions add to the depth. Depth 64 is still built and 65 is
  // refused.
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
    // A copy, because the library's document serves every later instance as well.
    Json merged = *base;
    for (auto& [key, value] : object.items()) {
      // The instance's own "template" key must not be carried over, or the next call would expand
      // the same template again. If the template names another template, that key stays in
      // `merged` and is expanded next.
      if (key == "template") continue;
      if (key == "components" || key == "children") {
        // A template without the list gets an empty one, so the instance's items have somewhere to
        // go.
        if (!merged.contains(key)) merged[key] = Json::array();
        if (!value.is_array() || !merged[key].is_array()) {
          Log::Warning(source + ": an instance of template '" + t->get<std::string>() + "': field '" + key +
                       "' is not a list in the instance or the template; the instance's are left out");
          continue;
        }
        // Lists add up while other keys replace: template children [A] with instance children [B]
        // give [A, B], but an instance "position" overrides the template's.
        for (auto& item : value) merged[key].push_back(item);
      } else {
        merged[key] = value;
      }
    }
    // The null document root makes "./" paths start at this instance. The longer source shows the
    // chain in warnings, as in "level > Doors/LevelDoor".
    return Build(merged, parent, nullptr, source + " > " + t->get<std::string>(), depth + 1);
  }

  std::string name = "GameObject";
  if (auto it = object.find("name"); it != object.end()) {
    // Checked before the object is created, so a skipped entry leaves nothing in the scene.
    if (!it->is_string()) {
      Log::Warning(source + ": an object under '" + (parent ? parent->Path() : std::string("the scene")) +
                   "': field 'name' is not text; object skipped");
      return nullptr;
    }
    name = it->get<std::string>();
  }
  GameObject& o = _scene.CreateObject(name, parent);
  if (!documentRoot) documentRoot = &o;
  std::string where = source + ": " + o.Path();
  // A wrong-typed key is reported with its object and field, and the object keeps the default.
  auto expect = [&](const char* key, bool (Json::*is)() const noexcept, const char* what) -> const Json* {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (((*it).*is)()) return &*it;
    Log::Warning(where + ": field '" + key + "' is not " + what + "; ignored");
    return nullptr;
  };
  if (_strict) WarnUnknownKeys(object, kObjectKeys, where);
  if (const Json* tag = expect("tag", &Json::is_string, "text")) o.SetTag(tag->get<std::string>());
  if (auto it = object.find("layer"); it != object.end()) {
    // The range is tested on 64 bits before narrowing; 4294967301 cast straight to int would pass
    // as layer 5. A value written 3.0 is not an integer and is refused.
    if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32)
      o.SetLayer(int(it->get<int64_t>()));
    else
      Log::Warning(where + ": layer must be 0..31");
  }
  if (const Json* persistent = expect("persistent", &Json::is_boolean, "true or false")) o.SetPersistent(persistent->get<bool>());

  glm::vec3 position(0.0f), scale(1.0f);
  if (!ReadVec3(object, "position", position)) Log::Warning(where + ": bad position");
  if (!ReadVec3(object, "scale", scale)) Log::Warning(where + ": bad scale");
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  if (auto it = object.find("rotation"); it != object.end()) {
    // Four entries are a quaternion; any other shape is tried as three Euler angles in degrees. A
    // bad rotation leaves the object's rotation untouched.
    if (it->is_array() && it->size() == 4) {
      glm::quat q;
      std::string error;
      if (ReadRotation(*it, q, error))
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

  if (const Json* components = expect("components", &Json::is_array, "a list")) {
    for (size_t i = 0; i < components->size(); ++i) {
      const Json& c = (*components)[i];
      std::string entry = where + ": component " + std::to_string(i);
      auto t = c.is_object() ? c.find("type") : c.end();
      if (!c.is_object() || t == c.end() || !t->is_string()) {
        Log::Warning(entry + ": field 'type' is missing or not text; skipped");
        continue;
      }
      std::string type = t->get<std::string>();
      if (_strict) WarnUnknownKeys(c, kComponentKeys, where + " " + type);
      Component* component = _components.Add(o, type);
      if (!component) {
        Log::Warning(where + ": unknown component type '" + type + "'; skipped");
        continue;
      }
      if (auto e = c.find("enabled"); e != c.end()) {
        if (e->is_boolean())
          component->SetEnabled(e->get<bool>());
        else
          Log::Warning(where + " " + type + ": field 'enabled' is not true or false; ignored");
      }
      // Only queued here: a path such as "./Child" could not resolve yet, as this object's
      // children are built further down.
      if (auto f = c.find("fields"); f != c.end()) {
        if (f->is_object())
          _pending.push_back({component, *f, documentRoot, where + " " + type});
        else
          Log::Warning(where + " " + type + ": field 'fields' is not an object; every field keeps its default");
      }
    }
  }
  if (const Json* children = expect("children", &Json::is_array, "a list"))
    for (const Json& child : *children) Build(child, &o, documentRoot, source, depth + 1);
  // After the children, so an inactive parent never wakes them half-built.
  if (const Json* active = expect("active", &Json::is_boolean, "true or false")) o.SetActive(active->get<bool>());
  return &o;
}

// Call after building. The roots are kept, so fields of a later batch can still name objects of an
// earlier one.
void SceneBuilder::LoadFields() {
  BuildContext context(_scene, _assets, _roots);
  // The queue is emptied before any field is read, so entries added meanwhile would wait for the
  // next call and not disturb this loop.
  auto pending = std::move(_pending);
  _pending.clear();
  for (PendingFields& p : pending) {
    context.documentRoot = p.documentRoot;
    ::gloop::LoadFields(*p.component, p.fields, &context, p.owner, _strict);
  }
}

Json SceneBuilder::DumpObject(GameObject& root, FieldContext* outer) {
  CopyContext context(root, outer);
  // A std::function, because the lambda has to call itself for the children.
  std::function<Json(GameObject&)> dump = [&](GameObject& o) {
    Json j = Json::object();
    j["name"] = o.Name();
    j["tag"] = o.Tag();
    j["layer"] = o.Layer();
    j["active"] = o.ActiveSelf();
    const Transform& t = o.transform();
    j["position"] = {t.LocalPosition().x, t.LocalPosition().y, t.LocalPosition().z};
    // Written x, y, z, w, the order of the four-number form in object documents.
    j["rotation"] = {t.LocalRotation().x, t.LocalRotation().y, t.LocalRotation().z, t.LocalRotation().w};
    j["scale"] = {t.LocalScale().x, t.LocalScale().y, t.LocalScale().z};
    Json components = Json::array();
    for (auto& c : o.Components()) {
      // Destroyed components, like children queued for destruction below, can still be listed
      // until the frame ends; a copy must not bring them back.
      if (c->IsDestroyed()) continue;
      // Each inner pair begins with a string, so the JSON library takes the outer braces as an
      // object and not as a list of lists.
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
