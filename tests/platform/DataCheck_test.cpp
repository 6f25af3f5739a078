/*
 * Runs CheckData over whole data folders and reads the problem lines it returns, where an empty
 * list means sound data. The shipped folder must give none. Copies of it with one text edit each
 * must give a line that names the fault and its place, and a tiny handmade folder pins down the
 * exact position reported for broken JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/DataCheck.h"

namespace gloop {
namespace {

// Checked in place or copied from, while edits go only to the copies.
const std::string kShipped = std::string(GLOOP_SOURCE_DIR) + "/data";

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the first `from` in a file of the copy; the test fails when the shipped file has none.
void Edit(const std::string& file, const std::string& from, const std::string& to) {
  std::string text = ReadFile(file);
  size_t at = text.find(from);
  // Without this check a missing `from` would hand npos to replace, which throws. ASSERT leaves
  // only this function: the failure is recorded, and the caller goes on with the file unedited.
  ASSERT_NE(at, std::string::npos) << file << " has no " << from;
  text.replace(at, from.size(), to);
  // The temporary stream closes at the end of this statement, so the new text is in the file
  // before CheckData reads it.
  std::ofstream(file, std::ios::binary) << text;
}

TEST(DataCheck, TheShippedDataIsSound) {
  std::vector<std::string> problems = CheckData(kShipped);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// One fault in a copy of the shipped data: the check must report it, naming where it is.
TEST(DataCheck, OneFaultInACopyIsReportedWhereItIs) {
  // `from` and `to` are raw text rather than parsed JSON, so a case can break the syntax too.
  // `from` must match the shipped file to the letter, spaces included; reformatting or rebalancing
  // that data means updating the case.
  struct Case {
    const char* what;
    const char* file;
    const char* from;
    const char* to;
    std::vector<std::string> expected;  // fragments of one problem line
  };
  // Only the first match is changed, so `from` has to be specific: the comma in "\"Id\": 3," keeps
  // it from matching an id such as 30. Turning id 4 into 3 makes a duplicate because another room
  // already has 3.
  const Case cases[] = {
      {"a misspelt field", "assets/Enemies/Guard.json", "\"MaxHealth\"", "\"MaxHelth\"",
       {"Enemies/Guard", "no field named 'MaxHelth'"}},
      {"a misspelt object key", "templates/Enemies/Guard.json", "\"children\"", "\"childs\"", {"Guard", "unknown key 'childs'"}},
      {"broken JSON", "assets/Enemies/Guard.json", "\"Key\": \"Guard\",", "\"Key\": \"Guard\" \"x\",",
       {"assets/Enemies/Guard.json:", "syntax error"}},
      {"a wrong type", "scenes/Game.json", "\"Id\": 3,", "\"Id\": \"three\",", {"Storage", "Room.Id", "expected a whole number"}},
      {"an out-of-range number", "assets/Enemies/Guard.json", "\"SpawnTime\": 40", "\"SpawnTime\": 0",
       {"Enemies/Guard", "SpawnTime", "out of range"}},
      {"a room level out of its bounds", "scenes/Game.json", "\"_roomLvl\": 3", "\"_roomLvl\": 5000",
       {"scenes/Game.json", "Room._roomLvl: 5000 is out of range (0 to 1000)"}},
      {"a resource that does not exist", "assets/Enemies/Guard.json", "\"Type\": 5", "\"Type\": 11", {"Enemies/Guard", "is no resource"}},
      {"a reference to nothing", "scenes/Game.json", "\"_playerSpawnPont\": \"Kennels/PlayerSpawn\"",
       "\"_playerSpawnPont\": \"Kennels/PlayerSpwn\"", {"Kennels", "_playerSpawnPont", "no object at 'Kennels/PlayerSpwn'"}},
      {"a missing asset", "scenes/Game.json", "\"EntityTemplate\": \"Enemies/Janitor\"", "\"EntityTemplate\": \"Enemies/Janitr\"",
       {"Archive", "EntityTemplates", "rejected"}},
      {"two rooms with one id", "scenes/Game.json", "\"Id\": 4,", "\"Id\": 3,", {"room id '3' is also used by"}},
      {"two zones sharing a save key", "scenes/Game.json", "\"EntityTemplate\": \"Enemies/Janitor\"",
       "\"EntityTemplate\": \"Enemies/Intern\"", {"save key 'lastSavedCountEnemiesIntern' is also used by"}},
      {"a text missing in one language", "locales/World.json", "\"it\": \"Dal livello {0}\"", "\"it\": \"\"",
       {"locales/World.json", "World/paid_door_level", "no it text"}},
      {"a text nobody wrote", "scenes/Game.json", "\"entry\": \"paid_door_level\"", "\"entry\": \"paid_door_lvl\"",
       {"scenes/Game.json", "World/paid_door_lvl", "missing"}},
      {"an enemy template without its reaction", "templates/Enemies/Guard.json", "\"ChasePlayerAIReaction\"", "\"Animator\"",
       {"templates/Enemies/Guard.json", "enemy kind 'Guard' needs", "ChasePlayerAIReaction"}},
      {"a flyer template on foot", "templates/Enemies/Bat.json", "\"AIFlyingPatrule\"", "\"AIPatruleInZone\"",
       {"templates/Enemies/Bat.json", "room spawner", "needs AIFlyingPatrule"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case keeps the faults apart; otherwise an earlier edit could supply the
    // line a later case looks for.
    TempFolder copy("gloop-data");
    // Without the recursive option the files in nested folders such as assets/Enemies would be
    // left out.
    std::filesystem::copy(kShipped, copy.path, std::filesystem::copy_options::recursive);
    Edit(copy / c.file, c.from, c.to);
    std::vector<std::string> problems = CheckData(copy.path);
    bool found = false;
    for (const std::string& line : problems) {
      bool all = true;
      // The fragments must all stand in the same line: "Storage" in one problem and "Room.Id" in
      // another do not count as a match.
      for (const std::string& fragment : c.expected) all = all && line.find(fragment) != std::string::npos;
      found = found || all;
    }
    // Other problem lines are allowed beside the match, since one fault may cause several.
    EXPECT_TRUE(found) << Joined(problems);
  }
}

TEST(DataCheck, BrokenJsonIsReportedWithItsLineAndColumn) {
  TempFolder copy("gloop-data");
  std::filesystem::create_directories(copy / "assets");
  copy.Write("assets/Bad.json", "{\"type\": \"EnemySO\",\n \"fields\": {\"Key\": \"Bad\",,}}\n");
  std::vector<std::string> problems = CheckData(copy.path);
  // Stops here on an empty list, on which front() would be undefined.
  ASSERT_FALSE(problems.empty());
  // rfind from position 0 can match only at the start, so the line must begin with the path, line
  // and column.
  EXPECT_EQ(problems.front().rfind("assets/Bad.json:2:26: syntax error", 0), 0u) << Joined(problems);
}

}  // namespace
}  // namespace gloop
