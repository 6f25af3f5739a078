// The game's subsystems call each other one way: when two folders of src/game include each other, a
// change in either rebuilds and may break the other, and neither can be tested alone. A lower
// subsystem that must reach a higher one does it through a small interface or event of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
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

// The subsystems from the bottom up: each may include only those before it. Folders that everything
// builds on come first (the economy's values and the registry, the saves, the player's resources, the
// window and widget bases); the HUD's windows, which show every other subsystem, come last.
const std::vector<std::string> kBottomUp = {
    "health", "core",  "persistence", "resources", "widgets", "settings", "progression", "quests",  "ads",
    "boot",   "enemies", "world",     "spawning",  "player",  "allies",   "camera",      "income",  "ui",
};

TEST(SubsystemIncludes, EachSubsystemIncludesOnlyThoseBelowIt) {
  fs::path gameRoot = fs::path(GLOOP_SOURCE_DIR) / "src" / "game";
  std::map<std::string, size_t> rank;
  for (size_t i = 0; i < kBottomUp.size(); ++i) rank[kBottomUp[i]] = i;
  for (const fs::directory_entry& folder : fs::directory_iterator(gameRoot)) {
    std::string name = folder.path().filename().string();
    if (folder.is_directory()) {
      EXPECT_TRUE(rank.count(name)) << "game/" << name << "/ has no place in the order: add it to kBottomUp";
    }
  }

  auto edges = SubsystemIncludes(gameRoot);
  ASSERT_FALSE(edges.empty()) << "no include between subsystems found: is the source folder right?";
  for (const auto& [edge, file] : edges) {
    const auto& [from, to] = edge;
    if (!rank.count(from) || !rank.count(to)) continue;  // reported above
    EXPECT_LT(rank[to], rank[from]) << file << " includes game/" << to << "/, which sits above " << from
                                    << ": reach it through an interface or event of " << from << " instead";
  }
}

}  // namespace
}  // namespace gloop
