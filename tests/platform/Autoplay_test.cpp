#include <gtest/gtest.h>

#include "TempFolder.h"

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GloopProcess.h"

namespace gloop {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A run writes its save files and settings as it plays, each one flushed to the disk; in memory the
// twenty minutes take seconds rather than the disk's time.
std::string FastFolderBase() {
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "";
}

// Long bot runs use the optimised game when scripts/test built one for them (GLOOP_AUTOPLAY_BINARY):
// the sanitized build plays twenty minutes in about forty seconds, the optimised one in two or three.
std::string AutoplayBinary() {
  const char* fast = std::getenv("GLOOP_AUTOPLAY_BINARY");
  return fast && std::filesystem::exists(fast) ? fast : "";
}

std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

// Twenty minutes of the bot on a fresh save, through the real executable as a newcomer runs it.
TEST(Autoplay, TwentyMinutesFromAFreshSaveReachTheEarlyMilestonesWithoutAnError) {
  TempFolder temp("gloop-autoplay", FastFolderBase());
  std::string dump = temp / "dump.json";
  GloopProcess run = RunGloop("--headless --autoplay --seconds 1200 --seed 3 --data-dir " + temp.path + " --dump-state " + dump, false,
                              AutoplayBinary());
  ASSERT_EQ(run.code, 0) << run.out;

  std::vector<std::string> progress = Lines(run.out, "autoplay 00:");
  ASSERT_EQ(progress.size(), 20u) << "one line a minute\n" << run.out;
  EXPECT_NE(progress.front().find("autoplay 00:01:00 level "), std::string::npos) << progress.front();
  for (const char* part : {" xp ", " kills ", " inventory ", " room "}) EXPECT_NE(progress.back().find(part), std::string::npos) << part;
  ASSERT_EQ(Lines(run.out, "autoplay summary: ").size(), 1u) << run.out;

  nlohmann::json state = nlohmann::json::parse(ReadAll(dump));
  const nlohmann::json& bot = state["autoplay"];
  SCOPED_TRACE(bot.dump());
  ASSERT_TRUE(bot["firstRoomEntered"].is_number());
  ASSERT_TRUE(bot["firstKill"].is_number());
  EXPECT_LE(bot["firstKill"].get<double>() - bot["firstRoomEntered"].get<double>(), 10.0) << "first kill within 10 s of the first room";
  ASSERT_TRUE(bot["firstUpgrade"].is_number());
  EXPECT_LE(bot["firstUpgrade"].get<double>(), 120.0) << "first upgrade within two minutes";
  ASSERT_TRUE(bot["firstCrit"].is_number()) << "the crit star shows in normal play";
  EXPECT_LE(bot["firstCrit"].get<double>(), 180.0) << "and in the first minutes";
  EXPECT_GE(bot["kills"].get<int>(), 50);
  EXPECT_GE(bot["upgradesBought"].get<int>(), 5);
  EXPECT_GE(state["experience"]["Level"].get<int>(), 5);
  EXPECT_GE(bot["roomsReachable"].get<int>(), 6) << "a new room every few minutes early on";
  EXPECT_LE(bot["deaths"].get<int>(), 2) << "it backs off home when hurt";
  EXPECT_LE(bot["longestWithoutPurchase"].get<double>(), 600.0) << "never ten minutes without something new to buy";
  EXPECT_EQ(bot["presses"].value("tutorial hint", 0), 1) << "the tutorial's hint is tapped once, and then it is gone";
  EXPECT_EQ(bot["level"], state["experience"]["Level"]) << "the bot's record and the game agree";
  EXPECT_GE(bot["presses"].value("test-tube drip", 0), 5) << "the drip is collected as it fills";
  // A watched advert is one the network played to its end: the game reports each one it paid for.
  std::vector<std::string> watched;
  for (const std::string& line : Lines(ReadAll(temp / "Analytics.jsonl"), "{"))
    if (line.find("\"interstitial_watched\"") != std::string::npos) watched.push_back(line);
  EXPECT_GE(watched.size(), 5u) << "the offered adverts are watched";

  // The one error a machine without a network gives is the boot's internet check; nothing else.
  for (const std::string& line : Lines(ReadAll(temp / "gloop.log"), "[error]"))
    if (line.find("Check your internet connection") == std::string::npos) ADD_FAILURE() << line;
}

TEST(Autoplay, TheSameSeedPlaysTheSameRun) {
  std::vector<std::string> dumps;
  for (int i = 0; i < 2; ++i) {
    TempFolder temp("gloop-autoplay", FastFolderBase());
    GloopProcess run = RunGloop("--headless --autoplay --seconds 150 --seed 11 --data-dir " + temp.path + " --dump-state " +
                                    (temp / "dump.json"),
                                false, AutoplayBinary());
    ASSERT_EQ(run.code, 0) << run.out;
    dumps.push_back(ReadAll(temp / "dump.json"));
  }
  ASSERT_NE(dumps[0].find("\"autoplay\""), std::string::npos);
  EXPECT_EQ(dumps[0], dumps[1]);
}

}  // namespace
}  // namespace gloop
