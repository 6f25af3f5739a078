/*
 * Checks a data folder both as raw JSON and as the objects the engine's own loaders build from it.
 * ParseAll supplies the documents. CheckData then builds them in a temporary engine, where keys
 * and template components are compared and warnings are captured. Once that engine is gone, string
 * tables, text references and resource numbers are checked from JSON alone. Findings from each
 * step meet in one Problems list, which RunDataCheck prints and turns into an exit code.
 */
#include "platform/DataCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/localization/Localizer.h"
#include "engine/localization/StringTable.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemySO.h"
#include "game/allies/AllyEntitiesController.h"
#include "game/spawning/AISpawnerInRoom.h"
#include "game/spawning/AISpawnerInZone.h"
#include "game/world/Room.h"

namespace gloop {

namespace fs = std::filesystem;

namespace {

// Resource numbers start at 0, so 10 is the last one accepted.
constexpr int kCurrencyCount = 11;

struct JsonFile {
  std::string relative;  // "scenes/Game.json"
  Json doc;
};

// Keeps the lines in the order they were found. Take moves them out, so it belongs at the very end
// of a check.
class Problems {
 public:
  void Add(std::string line) { _lines.push_back(std::move(line)); }
  std::vector<std::string> Take() { return std::move(_lines); }

 private:
  std::vector<std::string> _lines;
};

// Binary mode keeps line endings as they are, so the parser's byte offsets fit this text. A file
// that cannot be opened gives an empty text, which then fails to parse and is reported.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Line and column (both from 1) of a byte offset, as an editor shows them.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// Every JSON file below the data folder, parsed; a file that does not parse is a problem with its
// line and column and is left out of the later checks.
std::vector<JsonFile> ParseAll(const std::string& root, Problems& problems) {
  std::vector<fs::path> paths;
  std::error_code ec;
  // An error while opening or advancing ends the walk instead of throwing.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") paths.push_back(it->path());
  // Directory order is unspecified. Sorting makes the same data give the same report, including
  // which of two duplicates counts as the first.
  std::sort(paths.begin(), paths.end());
  std::vector<JsonFile> files;
  for (const fs::path& path : paths) {
    std::string relative = fs::relative(path, root).generic_string();
    std::string text = ReadText(path);
    try {
      files.push_back({relative, Json::parse(text)});
    } catch (const Json::parse_error& e) {
      // The offset is one past the byte that broke the parse.
      auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
      std::string what = e.what();
      // The library's message starts with its exception id and its own position. Ours is already
      // in the line, so only the part from "syntax error" on is kept, or all of it when those
      // words are absent.
      if (size_t cut = what.find("syntax error"); cut != std::string::npos) what = what.substr(cut);
      problems.Add(relative + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what);
    }
  }
  return files;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is
// never scanned.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Calls `visit` with every JSON object inside `j`, and the chain of member names that leads to it.
void WalkObjects(const Json& j, const std::string& path, const std::function<void(const Json&, const std::string&)>& visit) {
  if (j.is_object()) {
    visit(j, path);
    // An object is visited before its members. At the root the key stands alone; below that, key
    // "loot" in the third element of "waves" becomes "waves[2].loot".
    for (auto& [key, value] : j.items()) WalkObjects(value, path.empty() ? key : path + "." + key, visit);
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) WalkObjects(j[i], path + "[" + std::to_string(i) + "]", visit);
  }
}

// Each component of a scene or template document, with its object's path.
void ForEachComponent(const Json& object, const std::string& objectPath,
                      const std::function<void(const std::string&, const std::string&, const Json&)>& visit) {
  if (!object.is_object()) return;
  // Names join from the root down, as in "Map/Hall"; an object without a name shows as "?".
  std::string path = objectPath.empty() ? object.value("name", std::string("?")) : objectPath + "/" + object.value("name", std::string("?"));
  if (auto c = object.find("components"); c != object.end() && c->is_array())
    for (const Json& component : *c)
      if (component.is_object())
        visit(path, component.value("type", std::string()), component.value("fields", Json::object()));
  // Children come after their parent's own components and extend its path.
  if (auto c = object.find("children"); c != object.end() && c->is_array())
    for (const Json& child : *c) ForEachComponent(child, path, visit);
}

void ForEachSceneComponent(const JsonFile& file, const std::function<void(const std::string&, const std::string&, const Json&)>& visit) {
  // A scene lists its root objects under "objects", while a template document is itself the root
  // object. Other files visit nothing, so callers can pass any file without sorting them first.
  if (StartsWith(file.relative, "scenes/")) {
    if (file.doc.contains("objects") && file.doc["objects"].is_array())
      for (const Json& object : file.doc["objects"]) ForEachComponent(object, "", visit);
  } else if (StartsWith(file.relative, "templates/")) {
    ForEachComponent(file.doc, "", visit);
  }
}

// Members that hold a resource, wherever they appear.
constexpr std::string_view kCurrencyFields[] = {"MainCurrency", "currencyType", "FarmCurrency", "CurrencyTypeToUpgrade", "IncomeType"};

void CheckNumbers(const std::string& where, const std::string& type, const Json& fields, Problems& problems) {
  // Resource fields may sit at any depth, so nested objects are searched too and their path goes
  // into the message.
  WalkObjects(fields, "", [&](const Json& object, const std::string& path) {
    for (auto& [key, value] : object.items()) {
      if (!value.is_number()) continue;
      double number = value.get<double>();
      std::string at = where + " " + type + "." + (path.empty() ? key : path + "." + key);
      // "Type" is too general a name to count by itself; it means a resource only when the same
      // object also has a "Value".
      bool isCurrency = std::find(std::begin(kCurrencyFields), std::end(kCurrencyFields), key) != std::end(kCurrencyFields) ||
                        (key == "Type" && object.contains("Value"));
      // The integer test is on how the number is written: 3 passes, while 3.0 and 2.5 are
      // reported. Of the whole numbers, -1 and 11 fall just outside the range.
      if (isCurrency && (!value.is_number_integer() || number < 0 || number >= kCurrencyCount))
        problems.Add(at + ": " + value.dump() + " is no resource (0 to " + std::to_string(kCurrencyCount - 1) + ")");
    }
  });
}

// Texts are {"table": ..., "entry": ...} anywhere in a document; each must exist in every locale.
void CheckTextReferences(const JsonFile& file, const std::map<std::string, StringTable>& tables, Problems& problems) {
  WalkObjects(file.doc, "", [&](const Json& object, const std::string& path) {
    auto table = object.find("table"), entry = object.find("entry");
    if (table == object.end() || entry == object.end() || !table->is_string() || !entry->is_string()) return;
    // Locale files define the texts, so a table and entry pair inside them is no reference.
    if (file.relative.rfind("locales/", 0) == 0) return;
    std::string name = table->get<std::string>() + "/" + entry->get<std::string>();
    auto t = tables.find(table->get<std::string>());
    // Without the table the entry cannot be looked up, so the reference gives one problem, not
    // two.
    if (t == tables.end()) {
      problems.Add(file.relative + " " + path + ": text '" + name + "' names a table no locale file has");
      return;
    }
    // Only the entry's presence matters here. An entry that is there but empty in some locale is
    // reported by CheckTables.
    if (!t->second.entries.contains(entry->get<std::string>()))
      problems.Add(file.relative + " " + path + ": text '" + name + "' is missing");
  });
}

// Fills `tables` as well as checking them, so it has to run before CheckTextReferences.
void CheckTables(const std::string& root, std::map<std::string, StringTable>& tables, Problems& problems) {
  std::error_code ec;
  std::vector<fs::path> paths;
  for (auto it = fs::directory_iterator(root + "/locales", ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json") paths.push_back(it->path());
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) {
    std::string relative = "locales/" + path.filename().string();
    StringTable table;
    std::string error;
    if (!ParseStringTable(ReadText(path), &table, &error)) continue;  // the loader's warning names it
    // Each empty locale is a problem of its own: an entry lacking two languages gives two lines.
    for (auto& [entry, texts] : table.entries)
      for (int i = 0; i < kLocaleCount; ++i)
        if (texts[size_t(i)].empty())
          problems.Add(relative + ": '" + table.name + "/" + entry + "' has no " + std::string(kLocales[size_t(i)].code) + " text");
    // Comes last because the messages above still read the table. std::move is only a cast, so the
    // name is intact when it is used as the key.
    tables[table.name] = std::move(table);
  }
}

// Ids and save keys that designers give by hand: two things with one key would share a save.
class Distinct {
 public:
  Distinct(std::string kind, Problems& problems) : _kind(std::move(kind)), _problems(problems) {}
  void Add(const std::string& key, const std::string& owner) {
    // emplace leaves the first owner in place. If a, b and c share a key, b and c are each
    // reported against a.
    auto [it, added] = _owners.emplace(key, owner);
    if (!added) _problems.Add(owner + ": " + _kind + " '" + key + "' is also used by " + it->second);
  }

 private:
  std::string _kind;
  Problems& _problems;
  std::map<std::string, std::string> _owners;
};

// Strings lose their quotes and other values keep their JSON form, so the number 7 and the string
// "7" become the same key and count as duplicates.
std::string Text(const Json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

void CheckDistinct(const std::vector<JsonFile>& files, Engine& engine, Problems& problems) {
  // Each kind has its own key space: a room and a quest may both use 3. Save keys from assets,
  // doors and zones all share one, whatever component they belong to.
  Distinct roomIds("room id", problems), storeKeys("save key", problems), upgradeIds("upgrade id", problems),
      kindKeys("enemy kind key", problems), questIds("quest id", problems);
  for (const JsonFile& file : files) {
    if (StartsWith(file.relative, "assets/")) {
      std::string type = file.doc.value("type", std::string());
      const Json fields = file.doc.value("fields", Json::object());
      std::string owner = file.relative;
      // Both property types draw on one set of upgrade ids, so an id may not repeat across them
      // either.
      if ((type == "PropertyChild" || type == "BlackMarketPropertyChild") && fields.contains("Id")) upgradeIds.Add(Text(fields["Id"]), owner);
      if (type == "EnemySO" && fields.contains("Key")) kindKeys.Add(Text(fields["Key"]), owner);
      if (type == "BasicQuestSO" && fields.contains("id")) questIds.Add(Text(fields["id"]), owner);
      // One asset can hold several save keys. The field name is added to the owner so that a clash
      // within a single file can still be told apart.
      for (auto& [key, value] : fields.items())
        if (StartsWith(key, "StoreKey") || key == "CollectedCurrencyPrefKey" || (type.rfind("AfkFarm", 0) == 0 && key == "Key"))
          storeKeys.Add(Text(value), owner + " " + key);
      continue;
    }
    if (!StartsWith(file.relative, "scenes/")) continue;
    ForEachSceneComponent(file, [&](const std::string& path, const std::string& type, const Json& fields) {
      std::string owner = file.relative + " " + path;
      // "Map/Hall/North" gives "North". Without a slash, rfind returns npos, and adding 1 wraps to
      // 0, which keeps the whole path.
      std::string name = path.substr(path.rfind('/') + 1);
      // A door on the object "North" with keyRoom 2 gets "Room North2", so doors may share an
      // object name as long as keyRoom differs. A missing keyRoom counts as 0.
      if (type == "Door") storeKeys.Add("Room " + name + Text(fields.value("keyRoom", Json(0))), owner + " Door");
      if (type == "PaidDoor") storeKeys.Add("paidDoorKey" + name + fields.value("_key", std::string()), owner + " PaidDoor");
    });
  }
  // What the built scene knows: room ids and the zones' save keys, which follow their first kind.
  for (Room* room : engine.GetScene().FindComponents<Room>(true)) roomIds.Add(std::to_string(room->Id), room->gameObject().Path());
  for (AISpawnerInZone* zone : engine.GetScene().FindComponents<AISpawnerInZone>(true)) {
    // The save key below is read through the first entry, so an empty list or an unset first kind
    // has to be turned away here.
    if (zone->EntityTemplates.empty() || !zone->EntityTemplates.front().EntityTemplate) {
      problems.Add(zone->gameObject().Path() + " AISpawnerInZone: needs at least one kind in EntityTemplates");
      continue;
    }
    // A zone whose first kind has the key "Bat" gets "lastSavedCountEnemiesBat". Two zones that
    // start with the same kind therefore clash, even if their later kinds differ.
    storeKeys.Add("lastSavedCountEnemies" + zone->EntityTemplates.front().EntityTemplate->Key, zone->gameObject().Path() + " AISpawnerInZone");
  }
}

// Comparing by name lets the requirements below list components without including their headers.
bool Has(const GameObject& object, std::string_view type) {
  for (auto& c : object.Components())
    if (c->TypeName() == type) return true;
  return false;
}

// The components a template must carry for what uses it.
void CheckTemplateComponents(Engine& engine, const std::map<std::string, GameObject*>& built, Problems& problems) {
  // One listed type is enough to pass. Where several components are needed together, each takes a
  // call of its own, so each one missing gets its own line.
  auto require = [&](const std::string& path, const std::string& user, std::initializer_list<std::string_view> anyOf) {
    auto it = built.find(path);
    if (it == built.end()) return;  // a missing template is reported where it is named
    for (std::string_view type : anyOf)
      if (Has(*it->second, type)) return;
    std::string names;
    for (std::string_view type : anyOf) names += (names.empty() ? "" : " or ") + std::string(type);
    problems.Add("templates/" + path + ".json: " + user + " needs " + names);
  };
  Scene& scene = engine.GetScene();
  // Being spawned by a zone asks more of a template than the enemy kind does: here only the zone
  // patrol will do, while the kind check further down also accepts the flying one.
  for (AISpawnerInZone* zone : scene.FindComponents<AISpawnerInZone>(true))
    for (const EntityInSpawnerStruct& entry : zone->EntityTemplates)
      if (entry.EntityTemplate)
        require(entry.EntityTemplate->EnemyTemplate.path, "zone " + zone->gameObject().Path(), {"AIPatruleInZone"});
  for (AISpawnerInRoom* room : scene.FindComponents<AISpawnerInRoom>(true))
    for (size_t i = 0; i < room->Entities.size(); ++i) {
      const FlyingEnemy& entry = room->Entities[i];
      std::string user = "room spawner " + room->gameObject().Path();
      if (!entry.Entity) continue;  // the loader's warning names it
      require(entry.Entity->EnemyTemplate.path, user, {"AIFlyingPatrule"});
      if (entry.points.empty()) problems.Add(room->gameObject().Path() + " AISpawnerInRoom.Entities[" + std::to_string(i) + "]: the route needs a point");
    }
  for (AllyEntitiesController* allies : scene.FindComponents<AllyEntitiesController>(true)) {
    require(allies->CurierTemplate.path, "the couriers of " + allies->gameObject().Path(), {"CourierAllyMovement"});
    require(allies->KillerTemplate.path, "the killers of " + allies->gameObject().Path(), {"NavigationAllieMove"});
    require(allies->CurierTemplate.path, "the couriers of " + allies->gameObject().Path(), {"AllieController"});
    require(allies->KillerTemplate.path, "the killers of " + allies->gameObject().Path(), {"AllieController"});
  }
  // Kinds come from the asset database, not from spawners, so one that no scene uses is checked as
  // well.
  for (EnemySO* kind : engine.Assets().LoadAll<EnemySO>("Enemies")) {
    std::string path = kind->EnemyTemplate.path, user = "enemy kind '" + kind->Key + "'";
    // `require` stays silent about a path it does not find, so an unset template has to be
    // reported here.
    if (path.empty()) {
      problems.Add("assets/" + kind->Id() + ".json: EnemyTemplate is not set");
      continue;
    }
    require(path, user, {"AIController"});
    require(path, user, {"EntityHealth"});
    require(path, user, {"AIPatruleInZone", "AIFlyingPatrule"});
    require(path, user, {"ChasePlayerAIReaction", "RunAIMovementReaction", "FreezeAIMovement", "IgnoringAIMovement"});
    require(path, user, {"EntityHealModefire_ZoneEntityModifier", "EntityHealthModifier_OnDieForLoot"});
  }
}

}  // namespace

std::vector<std::string> CheckData(const std::string& dataRoot) {
  Problems problems;
  // ParseAll treats a missing folder as one without files and adds no problem, so the case is
  // caught first.
  if (!fs::is_directory(dataRoot)) {
    problems.Add(dataRoot + ": no such data folder");
    return problems.Take();
  }
  std::vector<JsonFile> files = ParseAll(dataRoot, problems);

  // Everything the loaders warn about is a problem: the run would go on with a default.
  std::vector<std::string> warnings;
  {
    // Declared before the engine so that it hears everything from type registration on and
    // outlives the engine. It ends with this block, which is why its lines are copied to
    // `warnings`.
    LogCapture log;
    Engine engine;
    // Types, assets, template root and texts are all in place before the builder handles its first
    // scene.
    RegisterGameTypes(engine);
    engine.Assets().SetStrict(true);
    engine.Assets().LoadFolder(dataRoot + "/assets");
    engine.Templates().SetRoot(dataRoot + "/templates");
    engine.Localization().LoadFolder(dataRoot + "/locales");

    Scene& scene = engine.GetScene();
    scene.BeginBuild();  // never ended: the check reads fields and wakes nothing
    SceneBuilder builder(scene, engine.ComponentTypes(), &engine.Assets(), &engine.Templates());
    builder.SetStrict(true);
    for (const JsonFile& file : files)
      if (StartsWith(file.relative, "scenes/")) builder.BuildScene(file.doc, file.relative);
    // Every template once, under a parent that stays off, so its own references are checked too.
    GameObject& shelf = scene.CreateObject("Templates check", nullptr);
    shelf.SetActive(false);
    std::map<std::string, GameObject*> built;
    for (const JsonFile& file : files) {
      if (!StartsWith(file.relative, "templates/")) continue;
      // Dropping the 10 characters of "templates/" and the extension turns
      // "templates/enemies/Bat.json" into "enemies/Bat", the form in which assets name their
      // templates and `require` looks them up.
      std::string path = fs::path(file.relative.substr(10)).replace_extension().generic_string();
      engine.Templates().Add(path, file.doc);
      if (GameObject* object = builder.BuildObject(file.doc, &shelf, file.relative)) built[path] = object;
    }
    // Runs once, after all scenes and templates are built and before the checks below, which read
    // component fields.
    builder.LoadFields();

    CheckDistinct(files, engine, problems);
    CheckTemplateComponents(engine, built, problems);
    // Read after the two checks, so that anything logged while they run is included.
    for (const LogLine& line : log.Lines())
      if (line.level != LogLevel::Info) warnings.push_back(line.text);
  }
  for (std::string& w : warnings) problems.Add(std::move(w));

  std::map<std::string, StringTable> tables;
  CheckTables(dataRoot, tables, problems);
  for (const JsonFile& file : files) {
    CheckTextReferences(file, tables, problems);
    if (StartsWith(file.relative, "assets/"))
      CheckNumbers(file.relative, file.doc.value("type", std::string()), file.doc.value("fields", Json::object()), problems);
    // Asset files pass through without a visit, since they hold no objects; their fields were
    // checked just above.
    ForEachSceneComponent(file, [&](const std::string& path, const std::string& type, const Json& fields) {
      CheckNumbers(file.relative + " " + path, type, fields, problems);
    });
  }
  return problems.Take();
}

int RunDataCheck(const std::string& dataRoot) {
  // Warnings come back as problems and are printed below, so letting them reach stderr too would
  // show them twice.
  Log::SetStderr(false);
  std::vector<std::string> problems = CheckData(dataRoot);
  Log::SetStderr(true);
  for (const std::string& line : problems) std::printf("%s\n", line.c_str());
  if (problems.empty()) {
    std::printf("gloop: data check: '%s' is sound\n", dataRoot.c_str());
    return 0;
  }
  std::printf("gloop: data check: %zu problem%s in '%s'\n", problems.size(), problems.size() == 1 ? "" : "s", dataRoot.c_str());
  return 1;
}

}  // namespace gloop
