#include <gtest/gtest.h>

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

  for (const char* bad : {"{\"states\": [1,", "[1, 2]", "{\"states\": \"many\"}"}) {
    SCOPED_TRACE(bad);
    ASSERT_TRUE(WriteFileAtomic(JsonSerializer::FilePath(engine), bad, nullptr));
    Progress kept = back;
    EXPECT_EQ(JsonSerializer::Deserialize(engine, kept), JsonLoadResult::Damaged);
    EXPECT_EQ(kept.states, back.states) << "a bad read changes nothing";
  }
  Log::SetStderr(true);
}

}  // namespace
}  // namespace gloop
