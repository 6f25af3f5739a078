// The game's subsystems call each other one way: when two folders of src/game include each other, a
// change in either rebuilds and may break the other, and neither can be tested alone. A lower
// subsystem that must reach a higher one does it through a small interface or event of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace gloop {
namespace {

namespace fs = std::filesystem;

// (from, to) -> the first file of `from` that includes a header of `to`.
std::map<std::pair<std::string, std::string>, std::string> SubsystemIncludes(const fs::path& gameRoot) {
  static const std::regex include(R"(^\s*#\s*include\s+"game/([A-Za-z_]+)/)");
  std::map<std::pair<std::string, std::string>, std::string> edges;
  for (const fs::directory_entry& folder : fs::directory_iterator(gameRoot)) {
    if (!folder.is_directory()) continue;
    std::string from = folder.path().filename().string();
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder.path())) {
      std::string ext = file.path().extension().string();
      if (!file.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(file.path());
      std::smatch m;
      for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, include) && m[1] != from)
          edges.emplace(std::pair(from, m[1].str()), fs::relative(file.path(), gameRoot).string());
    }
  }
  return edges;
}

// Pairs that still include each other, each named once (lower name first). Remove a pair when it is
// broken; never add one.
const std::set<std::pair<std::string, std::string>> kStillToBreak = {
    {"core", "resources"},  // the registry creates the inventory and the cargo
    {"player", "resources"}, {"player", "ui"}, {"progression", "ui"}, {"quests", "resources"},
    {"quests", "ui"},       {"settings", "ui"},
};

TEST(SubsystemIncludes, NoTwoSubsystemsIncludeEachOther) {
  auto edges = SubsystemIncludes(fs::path(GLOOP_SOURCE_DIR) / "src" / "game");
  ASSERT_FALSE(edges.empty()) << "no include between subsystems found: is the source folder right?";
  std::set<std::pair<std::string, std::string>> stillThere;
  for (const auto& [edge, file] : edges) {
    const auto& [from, to] = edge;
    auto back = edges.find({to, from});
    if (from > to || back == edges.end()) continue;
    stillThere.insert(edge);
    EXPECT_TRUE(kStillToBreak.count(edge))
        << from << " and " << to << " include each other: " << file << " includes game/" << to << "/, and "
        << back->second << " includes game/" << from << "/";
  }
  for (const auto& pair : kStillToBreak)
    EXPECT_TRUE(stillThere.count(pair)) << pair.first << " and " << pair.second
                                        << " no longer include each other: take them off the list";
}

}  // namespace
}  // namespace gloop
