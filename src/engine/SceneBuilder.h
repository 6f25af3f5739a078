// Builds scene objects from JSON documents (scenes and templates) and copies live objects.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Fields.h"
#include "engine/JsonFwd.h"

namespace gloop {

class AssetDatabase;
class ComponentRegistry;
class Engine;
class GameObject;
class Scene;

// Template documents under one folder, parsed once and kept.
class TemplateLibrary {
 public:
  TemplateLibrary();
  ~TemplateLibrary();
  void SetRoot(std::string root) { _root = std::move(root); }
  const std::string& Root() const { return _root; }
  // The root object of "<root>/<path>.json"; null (with a warning) when missing or damaged.
  const Json* Get(std::string_view path);
  void Add(std::string path, Json object);

 private:
  struct Documents;
  std::string _root;
  std::unique_ptr<Documents> _documents;
};

// Object documents look like
//   {"name": "Door", "tag": "Untagged", "layer": 0, "active": true, "persistent": false,
//    "position": [x, y, z], "rotation": [pitch, yaw, roll] or [x, y, z, w], "scale": [x, y, z],
//    "components": [{"type": "Door", "enabled": true, "fields": {...}}],
//    "children": [...], "template": "Doors/LevelDoor"}
// A scene document is {"objects": [...]}. Object references in fields are paths: "/Root/Child" from the
// scene's roots, "Root/Child" from this document's roots, "./Child" from the template or copy root.
class SceneBuilder {
 public:
  SceneBuilder(Scene& scene, const ComponentRegistry& components, AssetDatabase* assets, TemplateLibrary* templates);
  ~SceneBuilder();

  // Strict building warns about every member of a document that nothing reads (designer checks).
  void SetStrict(bool strict) { _strict = strict; }

  // Creates every object of a scene document at the root; returns false if the document is unusable.
  bool BuildScene(const Json& document, const std::string& source);
  // One object tree (and its children) under `parent`.
  GameObject* BuildObject(const Json& object, GameObject* parent, const std::string& source);
  // Reads the fields of everything built so far; the objects stay dormant until the scene wakes them.
  void LoadFields();

  // A template or a live object written as an object document.
  static Json DumpObject(GameObject& root, FieldContext* context);

 private:
  struct PendingFields;
  GameObject* Build(const Json& object, GameObject* parent, GameObject* documentRoot, const std::string& source, int depth);

  Scene& _scene;
  const ComponentRegistry& _components;
  AssetDatabase* _assets;
  TemplateLibrary* _templates;
  std::vector<GameObject*> _roots;
  std::vector<PendingFields> _pending;
  bool _strict = false;
};

// Parses a JSON file (size- and depth-bounded); on failure a discarded value, a warning naming the
// file and, in `error`, why (with the line and column of a syntax error).
Json ReadJsonFile(const std::string& path, std::string* error = nullptr);

// Builds an object tree from its document, awake and enabled now like a template copy; `source`
// names the document in warnings. `parent` may be null for a root object.
GameObject* InstantiateDocument(Engine& engine, const Json& objectDocument, GameObject* parent,
                                const std::string& source);

}  // namespace gloop
