/*
 * Turns a folder of JSON files into typed assets held in one map by id, and answers lookups from
 * that map. Loading takes two passes: the first parses each file, creates its asset through the
 * registry and adds it; the second reads the fields, when every asset of the folder can already be
 * found. A file that fails a check in the first pass is logged and skipped, and the others still
 * load.
 */
#include "engine/AssetDatabase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/FieldsJson.h"
#include "engine/Files.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace gloop {

namespace fs = std::filesystem;

namespace {

// A designer file larger than this is not one of ours.
constexpr size_t kMaxAssetFileBytes = size_t{16} << 20;

// Lets fields refer to other assets by id. It has no scene behind it, so object and scene lookups
// answer null and paths come back empty.
class AssetContext : public FieldContext {
 public:
  explicit AssetContext(AssetDatabase& db) : _db(db) {}
  GameObject* FindObject(std::string_view) override { return nullptr; }
  std::string PathOf(const GameObject&) override { return {}; }
  Asset* FindAsset(std::string_view id) override { return _db.Find(id); }
  Scene* GetScene() override { return nullptr; }

 private:
  AssetDatabase& _db;
};

}  // namespace

// The part after the last slash: "Player/Damage" gives "Damage", and an id without a slash is
// returned whole.
std::string Asset::Name() const {
  size_t slash = _id.rfind('/');
  return slash == std::string::npos ? _id : _id.substr(slash + 1);
}

// The database takes ownership. Adding under an id already in use destroys the earlier asset, so
// pointers to that one must not be kept.
Asset& AssetDatabase::Add(std::string id, std::unique_ptr<Asset> asset) {
  asset->_id = id;
  Asset& ref = *asset;
  _assets[std::move(id)] = std::move(asset);
  return ref;
}

Asset* AssetDatabase::Find(std::string_view id) const {
  auto it = _assets.find(id);
  return it == _assets.end() ? nullptr : it->second.get();
}

size_t AssetDatabase::LoadFolder(const std::string& root) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    Log::Warning("Data assets folder '" + root + "' does not exist");
    return 0;
  }
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (std::error_code kind; it->is_regular_file(kind) && it->path().extension() == ".json") files.push_back(it->path());
  // Directory iteration has no guaranteed order; sorting keeps load and warning order stable.
  std::sort(files.begin(), files.end());

  struct Pending {
    Asset* asset;
    Json fields;
    std::string owner;  // "<file>: <id>", so a bad field's warning names the file, the asset and the field
  };
  std::vector<Pending> pending;
  for (const fs::path& file : files) {
    std::string name = file.string();
    std::string text, why;
    if (!ReadFile(name, &text, &why, kMaxAssetFileBytes)) {
      Log::Warning("Data asset '" + name + "' cannot be read: " + why + "; skipped");
      continue;
    }
    Json doc = ParseJson(text, &why);
    if (doc.is_discarded()) {
      Log::Warning("Data asset '" + name + "' is not valid JSON: " + why + "; skipped");
      continue;
    }
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
      Log::Warning("Data asset '" + name + "' is not a JSON object with a \"type\"; skipped");
      continue;
    }
    std::string type = doc["type"].get<std::string>();
    std::unique_ptr<Asset> asset(_registry->Create(type).release());
    if (!asset) {
      Log::Warning("Data asset '" + name + "' has unknown type '" + type + "'; skipped");
      continue;
    }
    if (_strict)
      for (auto& [key, value] : doc.items())
        if (key != "type" && key != "fields") Log::Warning("Data asset '" + name + "': unknown key '" + key + "'");
    // With root "assets", "assets/Player/Damage.json" becomes "Player/Damage"; the generic form
    // uses forward slashes on every platform.
    std::string id = fs::relative(file, root, ec).replace_extension().generic_string();
    Asset& added = Add(id, std::move(asset));
    Json fields = Json::object();
    if (auto f = doc.find("fields"); f != doc.end()) {
      if (f->is_object())
        fields = *f;
      else
        Log::Warning("Data asset '" + name + "': field 'fields' is not an object; every field keeps its default");
    }
    // The raw pointer stays good as the map grows, because the map holds each asset through a
    // unique_ptr.
    pending.push_back({&added, std::move(fields), name + ": " + added.Id()});
  }
  AssetContext context(*this);
  for (Pending& p : pending) {
    JsonFieldVisitor v(FieldMode::Load, p.fields, &context, p.owner);
    v.SetStrict(_strict);
    p.asset->VisitFields(v);
    v.ReportUnknownFields();
  }
  return pending.size();
}

}  // namespace gloop
