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
#include "engine/WallClock.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/boot/BootScene.h"
#include "game/boot/LoadingManager.h"
#include "game/core/GameManager.h"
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

std::string DataRoot(const RunOptions& o) {
  if (!o.dataRoot.empty()) return o.dataRoot;
  if (const char* env = std::getenv("GLOOP_DATA")) return env;
  return GLOOP_DEFAULT_DATA_ROOT;
}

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

std::string FormatRunSummary(const RunSummary& s, bool headless) {
  char line[256];
  std::snprintf(line, sizeof line, "gloop: %s run: %llu frames, %llu fixed steps, %.3f s simulated in %.3f s real",
                headless ? "headless" : "interactive", static_cast<unsigned long long>(s.frames),
                static_cast<unsigned long long>(s.fixedSteps), s.simulatedSeconds, s.realSeconds);
  return line;
}

int RunGame(const RunOptions& options) {
  std::string dataDir = ResolvePersistentDataPath(options.dataDir);
  std::string error;
  if (!CreateFolders(dataDir, &error)) {
    Log::Error("Cannot create the data folder: " + error);
    return 3;
  }
  if (!Log::OpenFile(dataDir + "/gloop.log")) Log::Warning("Cannot open the log file in '" + dataDir + "'");
  // A game killed between writing a file and renaming it leaves the temporary file behind.
  RemoveStaleTemporaryFiles(dataDir);
  RemoveStaleTemporaryFiles(dataDir + "/SaveData");

  EngineDef def;
  def.seed = options.seed;
  def.targetFrameRate = options.fps;
  // A screenshot steps virtual time like a headless run, so the same seed gives the same picture.
  def.systemWallClock = !options.headless && options.screenshot.empty();
  def.utcOffsetMinutes = options.utcOffsetMinutes;
  if (!options.startTime.empty()) {
    auto start = ParseStartInstant(options.startTime);
    if (!start) {
      Log::Error("--start-time '" + options.startTime + "' is not an ISO-8601 instant such as 2026-01-01T09:00:00Z");
      return 2;
    }
    def.startUtc = *start;
  }

  std::string storePath = SqliteKeyValueStore::PathIn(dataDir);
  SqliteKeyValueStore::OpenFailure openFailure = SqliteKeyValueStore::OpenFailure::None;
  std::unique_ptr<SqliteKeyValueStore> store = SqliteKeyValueStore::Open(storePath, &error, &openFailure);
  if (!store) {
    // The player's settings and progress are in that file: stop rather than run on and lose them.
    // Only a damaged file is worth moving aside; otherwise the folder or the disk needs the fix.
    const char* advice = ". Nothing was changed.";
    switch (openFailure) {
      case SqliteKeyValueStore::OpenFailure::Damaged:
        advice = ". Nothing was changed; move the file aside to start with fresh settings.";
        break;
      case SqliteKeyValueStore::OpenFailure::ReadOnly: advice = ". Nothing was changed; the game needs to write there."; break;
      case SqliteKeyValueStore::OpenFailure::NoSpace: advice = ". Nothing was changed; free some disk space."; break;
      default: break;
    }
    Log::Error("The settings store cannot be opened: " + error + advice);
    return 3;
  }

  InputScript script;
  if (!options.script.empty() && !script.Load(options.script, &error)) {
    Log::Error("The input script cannot be used: " + error);
    return 2;
  }

  Engine engine(def);
  engine.SetStore(store.get());
  engine.SetPersistentDataPath(dataDir);
  std::string dataRoot = DataRoot(options);
  RegisterGameTypes(engine);
  if (std::error_code ec; std::filesystem::is_directory(dataRoot + "/assets", ec)) engine.Assets().LoadFolder(dataRoot + "/assets");
  engine.Templates().SetRoot(dataRoot + "/templates");
  engine.Localization().LoadFolder(dataRoot + "/locales");
  InstallDesktopServices(engine, !options.headless);
  DesktopClient client;
  if (!options.headless && !client.Open(engine, options, &error)) {
    Log::Error("The game cannot be shown: " + error);
    return 3;
  }
  if (options.scene.empty()) {
    // As the game starts: the boot scene's steps load the save data and end in the game scene.
    StartAtBootScene(engine, dataRoot);
  } else {
    // A scene of its own (tests, tools): the save data comes in first, as the boot would do it.
    if (std::error_code ec; !std::filesystem::exists(options.scene, ec)) {
      Log::Error("Scene file '" + options.scene + "' does not exist");
      return 2;
    }
    if (!GameManager::LoadSaveData(engine, &error)) {
      Log::Error("Save data is corrupted! " + error + ". Nothing was changed or deleted.");
      return 3;
    }
    engine.LoadSceneFile(options.scene);
  }
  Log::Info("Run started: data folder '" + dataDir + "', designer data '" + dataRoot + "', seed " + std::to_string(options.seed));

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  auto realStart = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count(); };
  const double frame = engine.FrameInterval();
  Json autoplayReport;
  if (options.headless) {
    auto frames = static_cast<uint64_t>(options.seconds / frame + 1e-9);
    std::unique_ptr<AutoPlayer> bot = options.autoplay ? std::make_unique<AutoPlayer>(options.seed) : nullptr;
    double nextProgress = 60.0;
    for (uint64_t i = 0; i < frames && !g_stop && engine.SceneLoadError().empty(); ++i) {
      if (bot)
        bot->Think(engine, engine.GetInput(), PressElement(engine));
      else
        script.Feed(engine.Time().UnscaledTime(), engine.GetInput(), PressElement(engine));
      engine.Frame(frame);
      if (bot && engine.Time().UnscaledTime() + 1e-9 >= nextProgress) {
        std::printf("%s\n", bot->ProgressLine(engine).c_str());
        nextProgress += 60.0;
      }
    }
    if (bot) {
      std::printf("%s\n", bot->Summary(engine).c_str());
      autoplayReport = bot->Report(engine);
    }
  } else {
    client.Run(engine, options, script, g_stop);
  }

  GameManager::ApplicationQuit(engine);
  // The run's last settings writes. When they cannot reach the file the run's settings are lost, and
  // the run must not end as if all were well.
  bool settingsSaved = store->Save();
  if (!settingsSaved)
    Log::Error("The settings of this run could not be saved to '" + store->Path() + "' at quit (see above)");
  if (!options.dumpState.empty()) {
    Json state = DumpGameState(engine);
    if (!autoplayReport.is_null()) state["autoplay"] = autoplayReport;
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
  if (!client.Finish(engine, &error)) {
    Log::Error("Cannot write the screenshot: " + error);
    Log::CloseFile();
    return 3;
  }

  RunSummary summary{engine.Time().FrameCount(), engine.Time().FixedStepCount(), engine.Time().UnscaledTime(), elapsed()};
  std::string line = FormatRunSummary(summary, options.headless);
  std::printf("%s\n", line.c_str());
  Log::CloseFile();
  return settingsSaved ? 0 : 4;
}

}  // namespace gloop
