/*
 * Saves and loads a small progress object through the JSON serializer, which uses one file per
 * data folder. A load reports missing, loaded or damaged, and the tests check both that result and
 * the state of the object afterwards. A damaged file or a symbolic link must leave the object as
 * it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/TempDataFolder.h"
#include "game/persistence/JsonSerializer.h"

namespace gloop {
namespace {

struct Progress {
  std::vector<int32_t> states;
  std::string current;
  // The same visitor serves saving and loading, so these names are the keys in the file, and the
  // bad inputs below use them.
  void VisitFields(FieldVisitor& v) {
    v("states", states);
    v("current", current);
  }
};

TEST(JsonSerializerTest, QuestFileRoundTripsAndADamagedOneIsKept) {
  testing_support::TempDataFolder folder;
  Engine engine;
  engine.SetPersistentDataPath(folder.Path());
  Log::SetStderr(false);
  LogCapture log;
  Progress p;
  EXPECT_EQ(JsonSerializer::Deserialize(engine, p), JsonLoadResult::Missing);
  EXPECT_TRUE(log.Contains("Save file does not exist"));

  p.states = {1, 2, 0};
  p.current = "Kill";
  ASSERT_TRUE(JsonSerializer::Serialize(engine, p));
  EXPECT_TRUE(FileExists(folder.Path() + "/SaveData/Quest"));
  Progress back;
  EXPECT_EQ(JsonSerializer::Deserialize(engine, back), JsonLoadResult::Loaded);
  EXPECT_EQ(back.states, p.states);
  EXPECT_EQ(back.current, "Kill");

  // The brackets balance, so this text is refused only for its depth, far past the limit of 64.
  const std::string deep = "{\"states\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
  for (const std::string& bad : {std::string("{\"states\": [1,"), std::string("[1, 2]"), std::string("{\"states\": \"many\"}"), deep}) {
    SCOPED_TRACE(bad.substr(0, 40));
    ASSERT_TRUE(WriteFileAtomic(JsonSerializer::FilePath(engine), bad, nullptr));
    // Starts from loaded values, so a read that failed halfway would show up as a change in
    // states.
    Progress kept = back;
    EXPECT_EQ(JsonSerializer::Deserialize(engine, kept), JsonLoadResult::Damaged);
    EXPECT_EQ(kept.states, back.states) << "a bad read changes nothing";
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is not valid JSON: nested deeper than 64 levels"));
  Log::SetStderr(true);
}

TEST(JsonSerializerTest, AQuestFileThatIsALinkIsDamagedAndItsTargetIsNeverRead) {
  testing_support::TempDataFolder folder, elsewhere;
  Engine engine;
  engine.SetPersistentDataPath(folder.Path());
  Log::SetStderr(false);
  std::string target = elsewhere.Path() + "/other";
  ASSERT_TRUE(WriteFileAtomic(target, R"({"states": [3], "current": "Kill"})", nullptr));
  // Nothing has been saved in this test, so the folder must be made before a link can be placed in
  // it.
  ASSERT_TRUE(CreateFolders(folder.SaveFolder(), nullptr));
  std::filesystem::create_symlink(target, JsonSerializer::FilePath(engine));
  LogCapture log;
  Progress p;
  EXPECT_EQ(JsonSerializer::Deserialize(engine, p), JsonLoadResult::Damaged);
  EXPECT_TRUE(p.states.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is a symbolic link"));
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
