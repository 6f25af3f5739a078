// Cost of drawing the game on this machine's software GL (Mesa's llvmpipe): the shipped game scene
// at 1280x720 with the slime in the room that holds the most creatures, its tentacles out, the
// whole interface on top. Measured: a whole frame (game loop, 3D pass, UI pass and the wait for the
// picture) and the renderer's CPU side alone. Counters: draw calls and triangles of the frame.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/localization/Localizer.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render_model/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/GameTypes.h"
#include "game/enemies/AIController.h"
#include "game/world/Room.h"
#include "platform/desktop/DesktopWindow.h"
#include "render/GameRenderer.h"

namespace gloop {
namespace {

const std::string kDataRoot = std::string(GLOOP_SOURCE_DIR) + "/data";

struct DrawnGame {
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<Engine> engine;
  GameRenderer renderer;
  std::string error;

  bool Start(glm::ivec2 size) {
    Log::SetStderr(false);
    {
      DriverSetupScope driver;
      window = DesktopWindow::Open(DesktopWindowDef{.offscreen = true, .size = size}, &error);
      if (!window || !renderer.Init(&error)) return false;
    }
    engine = std::make_unique<Engine>();
    RegisterGameTypes(*engine);
    engine->Assets().LoadFolder(kDataRoot + "/assets");
    engine->Templates().SetRoot(kDataRoot + "/templates");
    engine->Localization().LoadFolder(kDataRoot + "/locales");
    engine->LoadSceneFile(kDataRoot + "/scenes/Game.json");
    Seconds(1.5);  // the map loader places the slime at its room's spawn point one second in
    if (!engine->SceneLoadError().empty() || !engine->GetScene().FindWithTag("Player")) {
      error = "the shipped game scene did not load from " + kDataRoot + ": " + engine->SceneLoadError();
      return false;
    }
    MoveToBusiestRoom();
    Seconds(3.0);
    return true;
  }
  void Seconds(double s) {
    for (int i = 0; i < int(s * 60); ++i) engine->Frame(1.0 / 60.0);
  }
  // The room whose box holds the most creatures awake; the slime goes to its middle.
  void MoveToBusiestRoom() {
    Scene& scene = engine->GetScene();
    std::vector<AIController*> creatures = scene.FindComponents<AIController>();
    GameObject* best = nullptr;
    size_t most = 0;
    for (Room* room : scene.FindComponents<Room>()) {
      auto* box = room->gameObject().GetComponent<BoxCollider>();
      if (!box) continue;
      glm::vec3 c = room->transform().Position() + box->center, h = box->size * 0.5f;
      size_t inside = 0;
      for (AIController* a : creatures) {
        glm::vec3 p = a->transform().Position();
        inside += std::abs(p.x - c.x) < h.x && std::abs(p.z - c.z) < h.z ? 1 : 0;
      }
      if (inside > most) most = inside, best = &room->gameObject();
    }
    GameObject* slime = scene.FindWithTag("Player");
    if (best && slime) slime->transform().SetPosition(best->transform().Position() + glm::vec3(0, 0, -1));
  }
};

// CPU seconds of every thread of the process, the rasteriser's as well as the game's: what a frame
// costs the machine in all, which the wall clock hides while the rasteriser spreads over cores.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void CountFrames(benchmark::State& state, const GameRenderer& renderer, double cpuStart) {
  double frames = std::max(1.0, double(state.iterations()));
  state.counters["draw_calls"] = renderer.Stats().drawCalls;
  state.counters["triangles"] = renderer.Stats().triangles;
  state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpuStart) * 1e3 / frames;
}

void BM_RenderFrame(benchmark::State& state) {
  DrawnGame game;
  if (!game.Start({1280, 720})) {
    state.SkipWithError(("no offscreen GL ES context: " + game.error).c_str());
    return;
  }
  bool withLoop = state.range(0) != 0;
  double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    if (withLoop) game.engine->Frame(1.0 / 60.0);
    game.renderer.Render(game.engine->GetScene(), 1280, 720);
    glFinish();
  }
  // A frame that drew nothing measures nothing: the counter must have counted the room.
  if (game.renderer.Stats().drawCalls == 0) state.SkipWithError("the frame drew nothing");
  CountFrames(state, game.renderer, cpuStart);
  game.renderer.Shutdown();
}
// Real time: most of a frame is spent in the rasteriser's own threads.
BENCHMARK(BM_RenderFrame)->ArgName("with_game_loop")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Where a frame's time goes: the world alone (the interface hidden), the interface alone (no
// camera), both; at 1280x720 and at a quarter of its pixels. A frame whose time falls with the
// pixels is paid in the rasteriser's per-pixel work, not in the draw calls.
void BM_RenderPasses(benchmark::State& state) {
  glm::ivec2 size{int(state.range(1)), int(state.range(1)) * 9 / 16};
  DrawnGame game;
  if (!game.Start(size)) {
    state.SkipWithError(("no offscreen GL ES context: " + game.error).c_str());
    return;
  }
  Scene& scene = game.engine->GetScene();
  int passes = int(state.range(0));  // 1 world, 2 interface, 3 both
  if (!(passes & 2))
    for (Canvas* canvas : scene.FindComponents<Canvas>()) canvas->SetEnabled(false);
  if (!(passes & 1))
    for (Camera* camera : scene.FindComponents<Camera>()) camera->gameObject().SetActive(false);
  double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    game.renderer.Render(scene, size.x, size.y);
    glFinish();
  }
  if (game.renderer.Stats().drawCalls == 0) state.SkipWithError("the frame drew nothing");
  CountFrames(state, game.renderer, cpuStart);
  game.renderer.Shutdown();
}
BENCHMARK(BM_RenderPasses)
    ->ArgNames({"passes", "width"})
    ->ArgsProduct({{1, 2, 3}, {1280, 640}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace
}  // namespace gloop
