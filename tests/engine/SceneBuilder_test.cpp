/*
 * Builds object trees, assets and templates from JSON, some inline and some written to a temporary
 * folder, and checks both the loaded values and the warnings. The component and asset types here
 * list their fields in VisitFields, and the loader fills them by name through that one method. The
 * fixture registers both types before a test builds anything. Tests on bad input also open a
 * LogCapture before the call under test, since the warning text is half of what they check. The
 * common rule is that a bad value costs only its own field, object or file, and the rest still
 * loads.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/AssetDatabase.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/TypeRegistry.h"

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/Log.h"

namespace gloop {
namespace {

// The gap at 1 makes the test tell values from positions: the 2 in a document must give Angry,
// though Angry is the second entry.
enum class Mood : int32_t { Calm = 0, Angry = 2 };

struct Price {
  int32_t amount = 0;
  // The default is not empty, so a key missing from a document can be told from one loaded as
  // empty text.
  std::string currency = "Brain";
  void VisitFields(FieldVisitor& v) {
    v("amount", amount);
    v("currency", currency);
  }
};

class EnemyKind : public Asset {
  GLOOP_ASSET(EnemyKind)
 public:
  float speed = 1.0f;
  uint64_t reward = 0;
  AssetRef<EnemyKind> evolvesInto;
  // Strings passed here are the keys used in the JSON, so renaming one breaks the files that use
  // it. The same walk serves asset files and the later patch.
  void VisitFields(FieldVisitor& v) override {
    v("speed", speed);
    v("reward", reward);
    v("evolvesInto", evolvesInto);
  }
};

class Guard : public Component {
  GLOOP_COMPONENT(Guard)
 public:
  float speed = 3.5f;
  int32_t count = 1;
  uint64_t loot = 0;
  Mood mood = Mood::Calm;
  glm::vec3 home{0.0f};
  std::vector<Price> prices;
  ObjectRef target;
  Ref<Guard> buddy;
  AssetRef<EnemyKind> kind;
  int awakeSawSpeedTimes10 = 0;
  // Keeps what speed was at wake time, so a test can see whether the fields were loaded first: 7.5
  // gives 75, the default 3.5 would give 35, and 0 means Awake has not run.
  void Awake() override { awakeSawSpeedTimes10 = int(speed * 10); }
  void VisitFields(FieldVisitor& v) override {
    v("speed", speed);
    v("count", count);
    v("loot", loot);
    v("mood", mood);
    v("home", home);
    v("prices", prices);
    v("target", target);
    v("buddy", buddy);
    v("kind", kind);
  }
};

struct SceneBuilderTest : ::testing::Test {
  SceneBuilderTest() {
    // Documents name types by text, and an unregistered name is skipped with a warning, so both
    // types must be known before the first Build.
    engine.ComponentTypes().Register<Guard>();
    engine.AssetTypes().Register<EnemyKind>();
    Log::SetStderr(false);
  }
  // The stderr switch is static and outlives the fixture, so it is put back for the tests that
  // follow.
  ~SceneBuilderTest() override { Log::SetStderr(true); }
  GameObject* Build(const char* text) { return InstantiateDocument(engine, Json::parse(text), nullptr, "test"); }
  Engine engine;
};

TEST_F(SceneBuilderTest, FieldsLoadBeforeAwakeAndReferencesResolveInsideTheTree) {
  // A points at "./B", which stands later in the document and is a sibling, so references can
  // resolve only once the whole tree exists, and "./" starts at the root being built. The loot
  // value is the largest uint64_t, which neither a signed 64-bit integer nor a double can hold
  // exactly.
  GameObject* root = Build(R"({"name": "Room", "children": [
      {"name": "A", "position": [1, 2, 3], "components": [{"type": "Guard", "fields": {
          "speed": 7.5, "count": -4, "loot": 18446744073709551615, "mood": 2, "home": [1, 0, 5],
          "prices": [{"amount": 5, "currency": "Crystal"}, {"amount": 6}],
          "target": "./B", "buddy": "./B"}}]},
      {"name": "B", "tag": "Enemy", "layer": 9, "active": false, "components": [{"type": "Guard"}]}]})");
  ASSERT_NE(root, nullptr);
  Guard* a = root->Find("A")->GetComponent<Guard>();
  Guard* b = root->Find("B")->GetComponent<Guard>();
  EXPECT_EQ(a->awakeSawSpeedTimes10, 75) << "Awake sees authored fields";
  EXPECT_EQ(a->count, -4);
  EXPECT_EQ(a->loot, UINT64_MAX);
  EXPECT_EQ(a->mood, Mood::Angry);
  EXPECT_EQ(a->home, glm::vec3(1, 0, 5));
  ASSERT_EQ(a->prices.size(), 2u);
  EXPECT_EQ(a->prices[0].currency, "Crystal");
  EXPECT_EQ(a->prices[1].currency, "Brain") << "absent nested field keeps its default";
  EXPECT_EQ(a->target.Get(engine.GetScene()), root->Find("B"));
  // B is inactive, yet a reference to its component still resolves.
  EXPECT_EQ(a->buddy.Get(), b);
  EXPECT_EQ(root->Find("A")->transform().Position(), glm::vec3(1, 2, 3));
  EXPECT_FALSE(root->Find("B")->ActiveSelf());
  EXPECT_EQ(b->awakeSawSpeedTimes10, 0) << "inactive objects do not wake";
  EXPECT_EQ(root->Find("B")->Layer(), 9);
}

TEST_F(SceneBuilderTest, BadValuesAreReportedAndKeepTheirLastGoodValue) {
  struct Case {
    const char* fields;
    const char* field;
  };
  // Each case breaks one field in its own way: wrong type, 3000000000 above the int32_t maximum of
  // 2147483647, a negative number for an unsigned field, a fraction for an integer, two numbers
  // for a three-part vector, a bad value inside a list entry, a path that leads nowhere, and a
  // number beyond float range.
  for (Case c : {Case{R"({"speed": "fast"})", "speed"}, Case{R"({"count": 3000000000})", "count"},
                 Case{R"({"loot": -1})", "loot"}, Case{R"({"count": 1.5})", "count"}, Case{R"({"home": [1, 2]})", "home"},
                 Case{R"({"prices": [{"amount": "x"}]})", "prices"}, Case{R"({"target": "./Nowhere"})", "target"},
                 Case{R"({"speed": 1e300})", "speed"}}) {
    SCOPED_TRACE(c.fields);
    LogCapture log;
    GameObject* o = Build((std::string(R"({"name": "G", "components": [{"type": "Guard", "fields": )") + c.fields + "}]}").c_str());
    Guard* g = o->GetComponent<Guard>();
    // These defaults are checked in every case, so a bad field may not disturb its neighbours
    // either.
    EXPECT_EQ(g->speed, 3.5f);
    EXPECT_EQ(g->count, 1);
    EXPECT_EQ(g->loot, 0u);
    // One bad entry rejects the whole list, and the warning names the list field "prices" and not
    // the nested "amount".
    EXPECT_TRUE(g->prices.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("G Guard.") + c.field)) << "warning names object and field";
  }
}

TEST_F(SceneBuilderTest, InstantiateCopyPointsAtItsOwnParts) {
  GameObject* original = Build(R"({"name": "Pack", "components": [{"type": "Guard", "fields": {"speed": 2, "buddy": "./Kid"}}],
      "children": [{"name": "Kid", "components": [{"type": "Guard", "fields": {"target": "/Outside"}}]}]})");
  GameObject& outside = engine.GetScene().CreateObject("Outside");
  // Outside does not exist yet when the document is built, so the reference is set by id here.
  original->Find("Kid")->GetComponent<Guard>()->target = ObjectRef{outside.Id()};
  GameObject* copy = engine.Instantiate(*original);
  ASSERT_NE(copy, original);
  Guard* g = copy->GetComponent<Guard>();
  EXPECT_EQ(g->speed, 2.0f);
  // A plain field copy would still point at the original's Kid; the reference has to be moved to
  // the matching object in the new tree.
  EXPECT_EQ(g->buddy.Get(), copy->Find("Kid")->GetComponent<Guard>()) << "inside reference follows the copy";
  EXPECT_EQ(copy->Find("Kid")->GetComponent<Guard>()->target.Get(engine.GetScene()), &outside) << "outside reference stays";
}

TEST_F(SceneBuilderTest, AssetsLoadByFolderInIdOrderAndReferEachOther) {
  TempFolder dir;
  std::filesystem::create_directories(dir / "Enemies");
  auto write = [&](const char* name, const std::string& text) { dir.Write(name, text); };
  // Written before a_boss and referring to it, so neither the order of writing nor a reference to
  // another file may matter.
  write("Enemies/b_guard.json", R"({"type": "EnemyKind", "fields": {"speed": 2, "evolvesInto": "Enemies/a_boss"}})");
  write("Enemies/a_boss.json", R"({"type": "EnemyKind", "fields": {"speed": 9, "reward": 12345678901234}})");
  write("Enemies/c_broken.json", R"({"type": "EnemyKind", "fields": )");
  write("Enemies/d_unknown.json", R"({"type": "Nope"})");
  write("Enemies/e_fields.json", R"({"type": "EnemyKind", "fields": {"speed": "fast", "reward": 3}})");
  write("Enemies/e_fields_list.json", R"({"type": "EnemyKind", "fields": 5})");
  // Fifty thousand nested brackets would strain a recursive parser's stack; the depth limit of 64
  // has to refuse the file before that.
  write("Enemies/f_deep.json", R"({"type": "EnemyKind", "fields": {"speed": )" + std::string(50000, '[') + std::string(50000, ']') + "}}");
  LogCapture log;
  Log::SetStderr(false);
  // Seven files are written. The truncated one, the one of unknown type and the deeply nested one
  // are refused; the two with bad fields still count, which leaves four.
  EXPECT_EQ(engine.Assets().LoadFolder(dir.path), 4u);
  // The order is by id: a_boss, b_guard, e_fields, e_fields_list. The indexes below rely on it.
  auto all = engine.Assets().LoadAll<EnemyKind>("Enemies");
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]->Name(), "a_boss");
  EXPECT_EQ(all[0]->reward, 12345678901234u);
  EXPECT_EQ(all[1]->evolvesInto.Get(), all[0]);
  EXPECT_TRUE(log.Contains("c_broken.json"));
  EXPECT_TRUE(log.Contains("d_unknown.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "e_fields.json: Enemies/e_fields.speed: expected a number"));
  EXPECT_EQ(all[2]->speed, 1.0f) << "a wrong-typed field keeps its default";
  EXPECT_EQ(all[2]->reward, 3u) << "and the rest loads";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "e_fields_list.json': field 'fields' is not an object"));
  EXPECT_EQ(all[3]->speed, 1.0f) << "an asset with unusable fields keeps its defaults";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "f_deep.json' is not valid JSON: nested deeper than 64 levels"));

  GameObject* o = Build(R"({"name": "G", "components": [{"type": "Guard", "fields": {"kind": "Enemies/b_guard"}}]})");
  EXPECT_EQ(o->GetComponent<Guard>()->kind.Get(), all[1]);
  // Remote-style overwrite: only present fields change.
  Json patch = Json::parse(R"({"speed": 4.25})");
  // The patch goes through the same VisitFields as a file does. It has only "speed", so speed goes
  // from 2 to 4.25 while evolvesInto keeps its link.
  JsonFieldVisitor v(FieldMode::Load, patch, nullptr, "remote");
  all[1]->VisitFields(v);
  EXPECT_EQ(all[1]->speed, 4.25f);
  EXPECT_EQ(all[1]->evolvesInto.Get(), all[0]);
}

TEST_F(SceneBuilderTest, SceneFileLoadsTemplatesAndUnknownTypesAreSkipped) {
  engine.Templates().Add("Enemies/Guard", Json::parse(R"({"name": "Guard", "components": [{"type": "Guard", "fields": {"count": 7}}]})"));
  TempFolder dir;
  // Three cases in one scene: a component of unknown type, a template instance with its own name
  // and position, and a template that does not exist.
  std::string file = dir.Write("scene.json", R"({"objects": [
      {"name": "Base", "components": [{"type": "NoSuchThing"}]},
      {"template": "Enemies/Guard", "name": "G1", "position": [5, 0, 0]},
      {"template": "Enemies/Missing"}]})");
  LogCapture log;
  engine.LoadSceneFile(file);
  // Each scene load in these tests is followed by one frame before anything is looked up.
  engine.Frame(0.02);
  GameObject* g1 = engine.GetScene().Find("G1");
  ASSERT_NE(g1, nullptr);
  // The count comes from the template, while the name G1 and the position come from the instance's
  // own keys.
  EXPECT_EQ(g1->GetComponent<Guard>()->count, 7);
  EXPECT_EQ(g1->transform().Position().x, 5.0f);
  // Only the unknown component is dropped; the object that listed it stays.
  EXPECT_NE(engine.GetScene().Find("Base"), nullptr);
  EXPECT_TRUE(log.Contains("NoSuchThing"));
  EXPECT_TRUE(log.Contains("Enemies/Missing"));
}

TEST_F(SceneBuilderTest, WrongTypedKeysAreWarningsNamingFileObjectAndFieldAndTheRestLoads) {
  engine.Templates().Add("Enemies/Guard", Json::parse(R"({"name": "Guard", "components": [{"type": "Guard"}]})"));
  struct Case {
    const char* object;
    const char* warning;  // after "<file>: "
  };
  // The warning names the object as closely as the loader can: by its own name if that is
  // readable, otherwise by its parent or its template.
  for (Case c : {Case{R"({"name": 5})", "an object under 'the scene': field 'name' is not text; object skipped"},
                 Case{R"({"name": "A", "children": [{"name": ["B"]}]})", "an object under 'A': field 'name'"},
                 Case{R"({"name": "A", "components": [{"type": 5}]})", "A: component 0: field 'type'"},
                 Case{R"({"name": "A", "components": [7]})", "A: component 0: field 'type'"},
                 Case{R"({"name": "A", "components": {"type": "Guard"}})", "A: field 'components' is not a list"},
                 Case{R"({"name": "A", "components": [{"type": "Guard", "fields": 3}]})", "A Guard: field 'fields' is not an object"},
                 Case{R"({"name": "A", "components": [{"type": "Guard", "enabled": "no"}]})", "A Guard: field 'enabled'"},
                 Case{R"({"name": "A", "tag": 7})", "A: field 'tag' is not text"},
                 Case{R"({"name": "A", "active": 1})", "A: field 'active' is not true or false"},
                 Case{R"({"name": "A", "persistent": "yes"})", "A: field 'persistent'"},
                 Case{R"({"name": "A", "children": {"name": "B"}})", "A: field 'children' is not a list"},
                 Case{R"({"template": "Enemies/Guard", "components": 5})", "an instance of template 'Enemies/Guard': field 'components'"}}) {
    SCOPED_TRACE(c.object);
    TempFolder dir;
    // Kept stands after the bad object, so it appears only if the loader carries on past the
    // fault.
    std::string file = dir.Write("scene.json", std::string(R"({"objects": [)") + c.object + R"(, {"name": "Kept"}]})");
    LogCapture log;
    engine.LoadSceneFile(file);
    engine.Frame(0.02);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, file + ": " + c.warning));
    EXPECT_NE(engine.GetScene().Find("Kept"), nullptr) << "the rest of the scene loads";
    // Wrong-typed keys are warnings and no load error, unlike a file that cannot be parsed at all.
    EXPECT_TRUE(engine.SceneLoadError().empty());
  }
}

TEST_F(SceneBuilderTest, MisspeltFieldNamesAreWarningsNamingFileObjectAndField) {
  TempFolder dir;
  // "sped" matches no field, so speed stays at 3.5. "prices" is an empty list but still a known
  // name, so it must not be reported.
  std::string file = dir.Write("scene.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Guard", "fields": {"sped": 9, "count": 2, "prices": []}}]}]})");
  std::filesystem::create_directories(dir / "assets/Enemies");
  dir.Write("assets/Enemies/guard.json", R"({"type": "EnemyKind", "fields": {"reward": 5, "speeed": 2}})");
  LogCapture log;
  engine.Assets().LoadFolder(dir / "assets");
  engine.LoadSceneFile(file);
  engine.Frame(0.02);
  Guard* a = engine.GetScene().Find("A")->GetComponent<Guard>();
  EXPECT_EQ(a->count, 2) << "the names that are right still load";
  EXPECT_EQ(a->speed, 3.5f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, file + ": A Guard: no field named 'sped'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "guard.json: Enemies/guard: no field named 'speeed'"));
  // The quotes matter: the warnings print field names in quotes, so this looks for a report on the
  // field itself.
  for (const char* known : {"'count'", "'prices'", "'reward'"}) EXPECT_FALSE(log.Contains(known)) << known;
}

TEST_F(SceneBuilderTest, DeeplyNestedOrBrokenFilesAreRefusedNamingTheFile) {
  TempFolder dir;
  std::string deep = std::string(50000, '[') + std::string(50000, ']');
  std::string scene = dir.Write("deep.json", R"({"objects": [{"name": "A", "components": [{"type": "Guard", "fields": {"prices": )" + deep + "}}]}]}");
  std::string broken = dir.Write("broken.json", "{\"objects\": [\n  {\"name\": \"A\"}\n  {\"name\": \"B\"}]}");
  for (const std::string& file : {scene, broken}) {
    SCOPED_TRACE(file);
    LogCapture log;
    engine.LoadSceneFile(file);
    engine.Frame(0.02);
    EXPECT_NE(engine.SceneLoadError().find(file), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, file));
    // Both files name an object A before or around the fault, so finding none shows that nothing
    // is built from a file that fails to parse.
    EXPECT_EQ(engine.GetScene().Find("A"), nullptr);
  }
  // Holds the error of the last load, so the broken file has to stay second in the loop.
  EXPECT_NE(engine.SceneLoadError().find("at line 3, column 3"), std::string::npos) << engine.SceneLoadError();

  std::filesystem::create_directories(dir / "templates");
  dir.Write("templates/Deep.json", R"({"name": "D", "components": [{"type": "Guard", "fields": {"home": )" + deep + "}}]}");
  engine.Templates().SetRoot(dir / "templates");
  LogCapture log;
  // The template file is read at this point and not in SetRoot: the capture was opened after
  // SetRoot and still sees the warning.
  EXPECT_EQ(engine.Instantiate(TemplateRef{"Deep"}), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Deep.json' is not valid JSON: nested deeper than 64 levels"));
}

}  // namespace
}  // namespace gloop
