/*
 * Exercises flag parsing, scripted input and the built executable, the last by starting it as a
 * process and judging its exit code, printed text and the files it leaves. Parser and script cases
 * call the code in process with literal text. Executable cases prepare a temporary folder first,
 * use it for the data folder, and look at the result after the run has returned. Exit code 0
 * stands for a run that went through, 3 for one that could not start and 4 for settings lost at
 * quit.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "platform/RunOptions.h"
#include "platform/headless/InputScript.h"
#include "support/GloopProcess.h"

namespace gloop {
namespace {

namespace fs = std::filesystem;

TEST(RunOptions, ParsesFlagsAndRejectsBadOnes) {
  // Success is an empty error text, so a rejected list needs no more than a non-empty one.
  auto ok = ParseRunOptions({"--headless", "--seconds", "12.5", "--seed", "42", "--data-dir", "/tmp/x", "--fps", "30"});
  ASSERT_EQ(ok.error, "");
  EXPECT_TRUE(ok.options.headless);
  EXPECT_EQ(ok.options.seconds, 12.5);
  EXPECT_EQ(ok.options.seed, 42u);
  EXPECT_EQ(ok.options.dataDir, "/tmp/x");
  EXPECT_EQ(ok.options.fps, 30);
  // Every inner list is one whole command line. Some fail on a value, such as `--fps 0` or a size
  // with three parts, others on the combination: `--headless` is refused alone but accepted above
  // together with `--seconds`.
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {"--headless"}, {"--seconds", "soon"}, {"--seed", "-1"}, {"--fps", "0"}, {"--utc-offset", "2000"}, {"--data-dir"},
           {"--wat"}, {"--seconds", "nan"}, {"--autoplay", "--seconds", "5"},
           {"--headless", "--seconds", "5", "--autoplay", "--script", "x.jsonl"},
           {"--size", "800"}, {"--size", "0x600"}, {"--size", "800x600x2"},
           {"--headless", "--seconds", "1", "--screenshot", "a.png"}}) {
    SCOPED_TRACE(bad[0]);
    EXPECT_NE(ParseRunOptions(bad).error, "");
  }
}

TEST(InputScript, FeedsLinesWhenTheirTimeComes) {
  InputScript script;
  std::string error;
  // Four events at 0.5, 1.0, 1.0 and 2 seconds: the blank line between them is skipped, and two
  // events may share a time.
  ASSERT_TRUE(script.Parse("{\"t\": 0.5, \"joystick\": [0.5, -2]}\n\n{\"t\": 1.0, \"key\": \"F5\"}\n{\"t\": 1.0, \"tap\": [10, 20]}\n"
                           "{\"t\": 2, \"press\": \"Canvas/Buy\"}\n",
                           &error))
      << error;
  Input input;
  std::vector<std::string> pressed;
  // Takes the place of the interface: it records the path and returns true, which tells the script
  // that the press worked.
  auto press = [&](const std::string& p) {
    pressed.push_back(p);
    return true;
  };
  script.Feed(0.4, input, press);
  EXPECT_EQ(input.Joystick(), glm::vec2(0.0f));
  // A time equal to the event's own counts as due. Of the pair [0.5, -2] the second axis is cut to
  // -1 and the first passes unchanged.
  script.Feed(0.5, input, press);
  EXPECT_EQ(input.Joystick(), glm::vec2(0.5f, -1.0f)) << "clamped to the stick's range";
  script.Feed(1.0, input, press);
  EXPECT_TRUE(input.GetKeyDown("F5"));
  EXPECT_FALSE(input.GetKey("F5")) << "a scripted key is down for one frame";
  EXPECT_EQ(input.Taps().size(), 1u);
  input.EndFrame();
  // One call jumps from 1.0 past the event at 2: a late event is still delivered, and the list
  // below shows that it is delivered once. Nothing is left after it, so the script is finished.
  script.Feed(5.0, input, press);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Canvas/Buy"}));
  EXPECT_TRUE(script.Finished());
}

TEST(InputScript, RejectsMalformedLinesNamingThem) {
  // Each text breaks one rule: no JSON, no time, a negative time, a joystick with one axis, a time
  // running backwards from 2 to 1, no action at all, an empty press path.
  for (const char* text : {"not json", "{\"joystick\": [0, 1]}", "{\"t\": -1, \"key\": \"A\"}", "{\"t\": 1, \"joystick\": [0]}",
                           "{\"t\": 2, \"key\": \"A\"}\n{\"t\": 1, \"key\": \"B\"}", "{\"t\": 1}", "{\"t\": 1, \"press\": \"\"}"}) {
    SCOPED_TRACE(text);
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(text, &error));
    EXPECT_NE(error.find("line "), std::string::npos);
  }
}

TEST(InputScript, AMisspeltMemberIsAWarningNamingTheLine) {
  LogCapture log;
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("{\"t\": 0, \"key\": \"A\"}\n{\"t\": 1, \"joystick\": [0, 1], \"jostick\": [1, 0]}\n", &error)) << error;
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Script line 2: no field named 'jostick'"));
}

// The real executable, on a fresh data folder and on a damaged settings store.
TEST(GloopExecutable, HeadlessRunPrintsItsSummaryAndADamagedStoreStopsIt) {
  TempFolder temp;
  fs::path dir = temp.path;
  GloopProcess run = RunGloop("--headless --seconds 3 --seed 5 --data-dir " + dir.string());
  EXPECT_EQ(run.code, 0) << run.out;
  // No `--fps` is given, so 3 seconds at the default 60 frames a second make 180 frames, and 150
  // fixed steps are 50 a second, or 0.02 s each.
  EXPECT_NE(run.out.find("gloop: headless run: 180 frames, 150 fixed steps, 3.000 s simulated"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(dir / "gloop.log"));
  EXPECT_TRUE(fs::exists(dir / "Settings.sqlite"));

  fs::path store = dir / "Settings.sqlite";
  fs::remove(store);
  { std::ofstream(store) << "this is not a settings store"; }
  GloopProcess damaged = RunGloop("--headless --seconds 1 --data-dir " + dir.string());
  EXPECT_EQ(damaged.code, 3);
  EXPECT_NE(damaged.out.find("Settings.sqlite"), std::string::npos) << damaged.out;
  std::ifstream in(store);
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), "this is not a settings store") << "the player's file is never replaced";
}

std::string Text(const fs::path& file) {
  std::string text, error;
  ReadFile(file.string(), &text, &error);
  return text;
}

// A process id that no longer runs, as a killed game's would be.
std::string DeadPid() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // Waiting has reaped the child by now; before that, its id would still belong to a zombie.
  return std::to_string(child);
}

TEST(GloopExecutable, AFreshRunShowsNoFalseErrorAndClearsWhatAKilledWriteLeft) {
  TempFolder temp;
  fs::path dir = temp.path;
  fs::create_directories(dir / "SaveData");
  // The leftover's name carries the id of a process that is gone, which sets it apart from
  // `notes.tmp`: that one has no such suffix and must survive the same clean-up.
  std::string stale = "inv_Brain.tmp-" + DeadPid() + "-7";
  { std::ofstream(dir / "SaveData" / stale) << "half"; }
  { std::ofstream(dir / "SaveData" / "notes.tmp") << "not ours"; }
  GloopProcess run = RunGloop("--headless --seconds 4 --data-dir " + dir.string());
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(run.out.find("Failed to connect with"), std::string::npos) << "no services are configured, so none failed";
  EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;
  EXPECT_FALSE(fs::exists(dir / "SaveData" / stale));
  EXPECT_TRUE(fs::exists(dir / "SaveData" / "notes.tmp"));
}

TEST(GloopExecutable, ARunThatCannotStartExitsThreeWithItsReasonAndNoSummary) {
  struct Case {
    const char* what;
    // Prepares the data folder and the designer data copy; returns the extra flags.
    std::function<std::string(const fs::path& data, const fs::path& designer)> prepare;
    const char* reason;
  };
  // Lives outside the per-case folders, which go out of scope after each round, so the link's
  // target is still there for the last check.
  TempFolder outside;
  const fs::path linked = fs::path(outside.path) / "inv_Crystal";
  const Case cases[] = {
      {"damaged save file on the boot's way",
       [](const fs::path& data, const fs::path&) {
         std::ofstream(data / "SaveData" / "inv_Crystal") << "garbage";
         return std::string();
       },
       "The boot is held on a critical step: Save data is corrupted! save file"},
      {"link in the save folder",
       [&](const fs::path& data, const fs::path&) {
         std::ofstream(linked) << "kept";
         fs::create_symlink(linked, data / "SaveData" / "inv_Crystal");
         return std::string();
       },
       "inv_Crystal' is damaged: it is a symbolic link"},
      {"game scene not valid JSON",
       [](const fs::path&, const fs::path& designer) {
         std::ofstream(designer / "scenes" / "Game.json") << "{\"objects\": [\n  {\"name\": }]}";
         return "--data " + designer.string();
       },
       "Game.json' is not valid JSON: at line 2, column"},
      {"boot scene not valid JSON",
       [](const fs::path&, const fs::path& designer) {
         std::ofstream(designer / "scenes" / "Boot.json") << "{\"objects\": [";
         return "--data " + designer.string();
       },
       "The run cannot start: the scene file"},
      {"--scene not valid JSON",
       [](const fs::path& data, const fs::path&) {
         std::ofstream(data / "broken.json") << "{\n\n  \"objects\" []}";
         return "--scene " + (data / "broken.json").string();
       },
       "at line 3, column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    fs::path data = fs::path(temp.path) / "data", designer = fs::path(temp.path) / "designer";
    fs::create_directories(data / "SaveData");
    // A full copy of the game's data, so a case can spoil a scene without touching the source
    // tree.
    fs::copy(fs::path(GLOOP_SOURCE_DIR) / "data", designer, fs::copy_options::recursive);
    // Both folders must exist by now, since the cases write into them. Those that spoil the save
    // data return no flags, and the run then uses its usual designer data.
    std::string flags = c.prepare(data, designer);
    GloopProcess run = RunGloop("--headless --seconds 4 --data-dir " + data.string() + " " + flags);
    EXPECT_EQ(run.code, 3) << run.out;
    EXPECT_NE(run.out.find(c.reason), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("gloop: headless run:"), std::string::npos) << "a failed start prints no summary";
  }
  EXPECT_EQ(Text(linked), "kept") << "the file behind the link is never written";
}

TEST(GloopExecutable, SettingsThatCannotBeSavedAtQuitEndTheRunWithAnErrorAndExitFour) {
  TempFolder temp;
  const std::string dir = temp.path;
  // A first run writes every setting it starts with: its write-ahead log outgrows the cap at once,
  // and so does every later commit, the last one at quit included. The settings file's shared index
  // needs 32 KiB, so the store still opens.
  GloopProcess full = RunGloopWithFileCap({"--headless", "--seconds", "10", "--data-dir", dir}, 33 * 1024);
  EXPECT_EQ(full.code, 4) << full.out;
  EXPECT_NE(full.out.find("[error] The settings of this run could not be saved to '" + dir + "/Settings.sqlite' at quit"),
            std::string::npos)
      << full.out;

  // The refused commits went back whole: with room again, the file opens and saves as before.
  GloopProcess after = RunGloopWithFileCap({"--headless", "--seconds", "2", "--data-dir", dir}, RLIM_INFINITY);
  // Same folder, no cap: exit code 0 shows that the first run left a file the store accepts.
  EXPECT_EQ(after.code, 0) << after.out;
  EXPECT_EQ(after.out.find("[error]"), std::string::npos) << after.out;
}

TEST(GloopExecutable, AScriptDrivesAnInteractiveRunToo) {
  TempFolder temp;
  fs::path dir = temp.path;
  std::string script = temp.Write("input.jsonl", "{\"t\": 0, \"press\": \"Nowhere/Button\"}\n");
  // Without `--headless` the script is still played. The path matches nothing, and a failed press
  // is logged while the run goes on to exit code 0.
  GloopProcess run = RunGloop("--seconds 0.5 --script " + script + " --data-dir " + dir.string());
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("Script: could not press 'Nowhere/Button'"), std::string::npos) << run.out;
}


TEST(GloopExecutable, AScriptedTapOnASideEventParcelOpensItAndATapBesideItDoesNot) {
  TempFolder temp;
  // The camera looks straight down on a parcel in the middle of a room; the screen is the canvas's
  // 1080 x 1920 pixels, so its centre is the parcel.
  std::string scene = temp.Write("parcel.json", R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "position": [0, 12, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}]},
      {"name": "Room", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [20, 4, 20]}}]},
      {"name": "Parcel", "position": [0, 0.5, 0], "components": [
          {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 1}}, {"type": "AdsEvent", "fields": {"TimeToDisapear": 30}}]}]})");
  struct Case {
    const char* tap;
    bool opened;
  };
  // (540, 960) is half of 1080 by 1920, straight over the parcel; (540, 1500) is 540 pixels away
  // along y and misses the sphere of radius 1.
  for (const Case& c : {Case{"[540, 960]", true}, Case{"[540, 1500]", false}}) {
    SCOPED_TRACE(c.tap);
    std::string script = temp.Write("tap.jsonl", std::string("{\"t\": 0.5, \"tap\": ") + c.tap + "}\n");
    GloopProcess run = RunGloop("--headless --seconds 1 --scene " + scene + " --script " + script + " --data-dir " +
                                temp.path + "/save");
    EXPECT_EQ(run.code, 0) << run.out;
    // Compares two booleans, so one line demands the message for the hit and its absence for the
    // miss.
    EXPECT_EQ(run.out.find("[info] Used\n") != std::string::npos, c.opened) << run.out;
  }
}
}  // namespace
}  // namespace gloop
