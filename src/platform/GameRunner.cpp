#include "platform/GameRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/boot/BootScene.h"
#include "game/boot/LoadingManager.h"
#include "platform/GameRun.h"
#include "platform/desktop/DesktopClient.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/SqliteKeyValueStore.h"
#include "platform/headless/AutoPlayer.h"
#include "platform/headless/InputScript.h"

#ifndef GLOOP_DEFAULT_DATA_ROOT
#define GLOOP_DEFAULT_DATA_ROOT "data"
#endif

namespace gloop {

namespace {

std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

// What a script's "press" does: a UI button by its path.
std::function<bool(const std::string&)> PressElement(Engine& engine) {
  return [&engine](const std::string& path) { return PressByPath(engine.GetScene(), path); };
}

// Why the run never got going, or empty: the scene it needed did not load, or (headless, where no
// player waits at the screen) the boot is still held on a critical step when the run ends.
std::string StartFailure(Engine& engine, bool headless) {
  if (!engine.SceneLoadError().empty()) return "The run cannot start: the " + engine.SceneLoadError();
  if (!headless) return {};
  LoadingManager* boot = engine.GetScene().FindComponent<LoadingManager>(true);
  if (boot && boot->IsHeld()) return "The boot is held on a critical step: " + boot->HeldLine();
  return {};
}

}  // namespace

std::string DataRoot(const RunOptions& o) {
  if (!o.dataRoot.empty()) return o.dataRoot;
  if (const char* env = std::getenv("GLOOP_DATA")) return env;
  return GLOOP_DEFAULT_DATA_ROOT;
}

std::string FormatRunSummary(const RunSummary& s, bool headless) {
  char line[256];
  std::snprintf(line, sizeof line, "gloop: %s run: %llu frames, %llu fixed steps, %.3f s simulated in %.3f s real",
                headless ? "headless" : "interactive", static_cast<unsigned long long>(s.frames),
                static_cast<unsigned long long>(s.fixedSteps), s.simulatedSeconds, s.realSeconds);
  return line;
}

namespace {

// What the three steps of a run hand on to each other.
struct Runner {
  GameRun run;
  InputScript script;
  DesktopClient client;
  std::string dataDir;
  Json autoplayReport;
  std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
};

const char* StoreAdvice(SqliteKeyValueStore::OpenFailure failure) {
  // Only a damaged file is worth moving aside; otherwise the folder or the disk needs the fix.
  switch (failure) {
    case SqliteKeyValueStore::OpenFailure::Damaged: return ". Nothing was changed; move the file aside to start with fresh settings.";
    case SqliteKeyValueStore::OpenFailure::ReadOnly: return ". Nothing was changed; the game needs to write there.";
    case SqliteKeyValueStore::OpenFailure::NoSpace: return ". Nothing was changed; free some disk space.";
    default: return ". Nothing was changed.";
  }
}

// The data folder, log, settings store, script and engine, then the start scene. 0, or the exit code
// of a run that cannot start (its reason logged).
int OpenRun(const RunOptions& options, Runner& r) {
  r.dataDir = ResolvePersistentDataPath(options.dataDir);
  std::string error;
  if (!CreateFolders(r.dataDir, &error)) {
    Log::Error("Cannot create the data folder: " + error);
    return 3;
  }
  if (!Log::OpenFile(r.dataDir + "/gloop.log")) Log::Warning("Cannot open the log file in '" + r.dataDir + "'");
  // A game killed between writing a file and renaming it leaves the temporary file behind.
  RemoveStaleTemporaryFiles(r.dataDir);
  RemoveStaleTemporaryFiles(r.dataDir + "/SaveData");

  GameRunDef def{.dataDir = r.dataDir, .dataRoot = DataRoot(options)};
  def.engine.seed = options.seed;
  def.engine.targetFrameRate = options.fps;
  // A screenshot steps virtual time like a headless run, so the same seed gives the same picture.
  def.engine.systemWallClock = !options.headless && options.screenshot.empty();
  def.engine.utcOffsetMinutes = options.utcOffsetMinutes;
  if (!options.startTime.empty()) {
    auto start = ParseStartInstant(options.startTime);
    if (!start) {
      Log::Error("--start-time '" + options.startTime + "' is not an ISO-8601 instant such as 2026-01-01T09:00:00Z");
      return 2;
    }
    def.engine.startUtc = *start;
  }

  // The player's settings and progress are in the store: stop rather than run on and lose them.
  SqliteKeyValueStore::OpenFailure openFailure = SqliteKeyValueStore::OpenFailure::None;
  if (!r.run.Open(def, &error, &openFailure)) {
    Log::Error("The settings store cannot be opened: " + error + StoreAdvice(openFailure));
    return 3;
  }
  if (!options.script.empty() && !r.script.Load(options.script, &error)) {
    Log::Error("The input script cannot be used: " + error);
    return 2;
  }

  Engine& engine = *r.run.engine;
  InstallDesktopServices(engine, !options.headless);
  if (!options.headless && !r.client.Open(engine, options, &error)) {
    Log::Error("The game cannot be shown: " + error);
    return 3;
  }
  if (options.scene.empty()) {
    // As the game starts: the boot scene's steps load the save data and end in the game scene.
    StartAtBootScene(engine, def.dataRoot);
  } else {
    // A scene of its own (tests, tools).
    if (std::error_code ec; !std::filesystem::exists(options.scene, ec)) {
      Log::Error("Scene file '" + options.scene + "' does not exist");
      return 2;
    }
    if (!r.run.StartInScene(options.scene, &error)) {
      Log::Error(error);
      return 3;
    }
  }
  Log::Info("Run started: data folder '" + r.dataDir + "', designer data '" + def.dataRoot + "', seed " + std::to_string(options.seed));
  return 0;
}

// Frames until the run's time is up or it is stopped: headless as fast as it goes, else in the window.
void PlayRun(const RunOptions& options, Runner& r) {
  Engine& engine = *r.run.engine;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  r.realStart = std::chrono::steady_clock::now();
  if (!options.headless) {
    r.client.Run(engine, options, r.script, g_stop);
    return;
  }
  const double frame = engine.FrameInterval();
  auto frames = static_cast<uint64_t>(options.seconds / frame + 1e-9);
  std::unique_ptr<AutoPlayer> bot = options.autoplay ? std::make_unique<AutoPlayer>(options.seed) : nullptr;
  double nextProgress = 60.0;
  for (uint64_t i = 0; i < frames && !g_stop && engine.SceneLoadError().empty(); ++i) {
    if (bot)
      bot->Think(engine, engine.GetInput(), PressElement(engine));
    else
      r.script.Feed(engine.Time().UnscaledTime(), engine.GetInput(), PressElement(engine));
    engine.Frame(frame);
    if (bot && engine.Time().UnscaledTime() + 1e-9 >= nextProgress) {
      std::printf("%s\n", bot->ProgressLine(engine).c_str());
      nextProgress += 60.0;
    }
  }
  if (bot) {
    std::printf("%s\n", bot->Summary(engine).c_str());
    r.autoplayReport = bot->Report(engine);
  }
}

// The game quits, the state dump and the screenshot are written and the run's line printed. Returns
// the process exit code.
int FinishRun(const RunOptions& options, Runner& r) {
  Engine& engine = *r.run.engine;
  std::string error;
  // The run's last settings writes. When they cannot reach the file the run's settings are lost, and
  // the run must not end as if all were well.
  bool settingsSaved = r.run.QuitGame();
  if (!settingsSaved)
    Log::Error("The settings of this run could not be saved to '" + r.run.store->Path() + "' at quit (see above)");
  if (!options.dumpState.empty()) {
    Json state = DumpGameState(engine);
    if (!r.autoplayReport.is_null()) state["autoplay"] = r.autoplayReport;
    std::string text = state.dump(2) + "\n";
    if (!WriteFileAtomic(options.dumpState, text, &error)) {
      Log::Error("Cannot write the state dump: " + error);
      return 3;
    }
  }

  if (std::string failure = StartFailure(engine, options.headless); !failure.empty()) {
    Log::Error(failure);
    Log::CloseFile();
    return 3;
  }
  if (!r.client.Finish(engine, &error)) {
    Log::Error("Cannot write the screenshot: " + error);
    Log::CloseFile();
    return 3;
  }

  double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - r.realStart).count();
  RunSummary summary{engine.Time().FrameCount(), engine.Time().FixedStepCount(), engine.Time().UnscaledTime(), real};
  std::string line = FormatRunSummary(summary, options.headless);
  std::printf("%s\n", line.c_str());
  Log::CloseFile();
  return settingsSaved ? 0 : 4;
}

}  // namespace

int RunGame(const RunOptions& options) {
  Runner runner;
  if (int code = OpenRun(options, runner)) return code;
  PlayRun(options, runner);
  return FinishRun(options, runner);
}

}  // namespace gloop
