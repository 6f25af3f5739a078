// Cost of the procedural legs on the physics step: 10, 40 and 160 walking eight-legged bodies over a
// ground box (every step chooses a foot and every new step probes the ground), and of one frame of
// the camera rig and an idle show queue.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/Transform.h"
#include "game/camera/CameraTypes.h"
#include "game/player/procedural/ProceduralTypes.h"

namespace gloop {
namespace {

// One frame of this length runs exactly one fixed step, so the time of an iteration is the cost of
// a single physics step plus its frame.
constexpr double kStep = 0.02;

// Wraps the object list in a scene document and loads it through the engine's own scene request.
// The callback keeps its own copy of the document but only a reference to the engine, which must
// outlive the load.
void Build(Engine& engine, const Json& objects) {
  Json document = {{"objects", objects}};
  engine.RequestSceneLoad([&engine, document](Scene& scene) {
    SceneBuilder builder(scene, engine.ComponentTypes(), &engine.Assets(), &engine.Templates());
    // Fields come second because they name objects of the same document, such as "Spider0/Leg3";
    // they are skipped when the build fails.
    if (builder.BuildScene(document, "bench")) builder.LoadFields();
  });
  // Both frames run before any timing, and the callers rely on the scene being there when Build
  // returns.
  engine.Frame(kStep);
  engine.Frame(kStep);
}

void BM_SpiderLegsFixedStep(benchmark::State& state) {
  Log::SetStderr(false);
  Engine engine;
  RegisterProceduralTypes(engine);
  int bodies = int(state.range(0));
  // The box is 1 m high and centred at y -0.5, so its top lies at y 0. Bodies stand at 0.5 with
  // legs 0.5 below them, which puts the feet on the surface.
  Json objects = Json::array({{{"name", "Ground"},
                               {"position", {0, -0.5, 0}},
                               {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {2000, 1, 2000}}}}}}}}});
  for (int b = 0; b < bodies; ++b) {
    std::string name = "Spider" + std::to_string(b);
    Json legs = Json::array(), names = Json::array();
    for (int i = 0; i < 8; ++i) {
      // Even legs go left and odd ones right, in four pairs from z -0.6 to 0.6: leg 5 is at x 0.6,
      // z 0.4 * 2 - 0.6 = 0.2.
      float side = i % 2 ? 0.6f : -0.6f;
      legs.push_back({{"name", "Leg" + std::to_string(i)}, {"position", {side, -0.5, 0.4f * float(i / 2) - 0.6f}}});
      names.push_back(name + "/Leg" + std::to_string(i));
    }
    // Bodies stand 5 m apart in rows of 20; number 45 is at x 25, z 10.
    objects.push_back({{"name", name},
                       {"position", {float(b % 20) * 5.0f, 0.5, float(b / 20) * 5.0f}},
                       {"components", {{{"type", "SpiderProceduralAnimation"}, {"fields", {{"legTargets", names}, {"smoothness", 3}}}}}},
                       {"children", legs}});
  }
  Build(engine, objects);
  std::vector<Transform*> moving;
  // Looked up once, so the searches by name stay out of the timed loop. Find's result is used
  // unchecked: the names must match those built above.
  for (int b = 0; b < bodies; ++b) moving.push_back(&engine.GetScene().Find("Spider" + std::to_string(b))->transform());
  for (auto _ : state) {
    for (Transform* t : moving) t->Translate({0, 0, 0.04f});  // 2 m/s
    engine.Frame(kStep);
  }
  state.counters["bodies"] = bodies;
  Log::SetStderr(true);
}
BENCHMARK(BM_SpiderLegsFixedStep)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

void BM_CameraRigIdleFrame(benchmark::State& state) {
  Log::SetStderr(false);
  Engine engine;
  RegisterCameraTypes(engine);
  Build(engine, Json::array({{{"name", "CameraTarget"}, {"components", {{{"type", "CameraTarget"}}}}},
                             {{"name", "VirtualCamera"},
                              {"components",
                               {{{"type", "VirtualCamera"}, {"fields", {{"Follow", "CameraTarget"}}}},
                                {{"type", "CameraFollow"}},
                                {{"type", "CameraShake"}}}}},
                             {{"name", "Main Camera"}, {"components", {{{"type", "CameraCommand"}, {"fields", {{"mainCamera", "VirtualCamera"}}}}}}}}));
  for (auto _ : state) engine.Frame(kStep);
  Log::SetStderr(true);
}
BENCHMARK(BM_CameraRigIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloop
