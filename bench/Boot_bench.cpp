#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/localization/Localizer.h"
#include "game/GameTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/boot/BootScene.h"
#include "game/boot/BootTypes.h"
#include "game/resources/SaveData.h"

#include "BenchData.h"

namespace {

namespace fs = std::filesystem;

std::string DataRoot() { return gloop::BenchDataRoot(); }

std::string NewFolder() {
  std::string pattern = (fs::temp_directory_path() / "gloop-boot-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

// One start of the game as the runner does it, from the boot scene to the game scene's registry.
// The boot's fixed pauses (0.5 s per step, the ad network's start) pass on the virtual clock, so what
// is measured is the work of the frames, not the waiting. Returns the frames it took.
int BootOnce(const std::string& dataDir, const std::string& dataRoot) {
  gloop::Engine engine;
  engine.SetPersistentDataPath(dataDir);
  gloop::RegisterGameTypes(engine);
  gloop::RegisterBootTypes(engine);
  gloop::RegisterAdsTypes(engine);
  if (gloop::FileExists(dataRoot + "/assets")) engine.Assets().LoadFolder(dataRoot + "/assets");
  engine.Localization().LoadFolder(dataRoot + "/locales");
  gloop::StartAtBootScene(engine, dataRoot);
  int frames = 0;
  while (!engine.GetScene().Find("GameManager") && frames < 6000) {
    engine.Frame(engine.FrameInterval());
    ++frames;
  }
  gloop::CloseSaveData(engine);
  return frames;
}

// First start on an empty data folder: 22 save files, the settings and the schedule are created.
void BM_BootToGameScene_FreshFolder(benchmark::State& state) {
  std::string missing;
  if (!gloop::BenchDataFound(&missing)) return state.SkipWithError(missing.c_str());
  gloop::Log::SetStderr(false);
  const std::string root = DataRoot();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string folder = NewFolder();
    state.ResumeTiming();
    frames = BootOnce(folder, root);
    state.PauseTiming();
    std::error_code ec;
    fs::remove_all(folder, ec);
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  gloop::Log::SetStderr(true);
}
BENCHMARK(BM_BootToGameScene_FreshFolder)->Unit(benchmark::kMillisecond);

// A later start: the save files and the schedule exist and are read and rewritten.
void BM_BootToGameScene_LaterStart(benchmark::State& state) {
  std::string missing;
  if (!gloop::BenchDataFound(&missing)) return state.SkipWithError(missing.c_str());
  gloop::Log::SetStderr(false);
  const std::string root = DataRoot();
  std::string folder = NewFolder();
  BootOnce(folder, root);
  int frames = 0;
  for (auto _ : state) frames = BootOnce(folder, root);
  state.counters["frames"] = frames;
  std::error_code ec;
  fs::remove_all(folder, ec);
  gloop::Log::SetStderr(true);
}
BENCHMARK(BM_BootToGameScene_LaterStart)->Unit(benchmark::kMillisecond);

}  // namespace
