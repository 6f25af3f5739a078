// Cost of the enemies on the loop: one physics step (the AI ticks) and one frame update (the zone
// spawners' period checks), and a whole frame, with 50, 200 and 800 active enemies of mixed behaviours
// spread over 8 zones, each zone pooling half as many again as it has active.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/Transform.h"
#include "game/core/GameManager.h"
#include "game/enemies/AIController.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/enemies/EnemySO.h"
#include "game/enemies/IEnemyTarget.h"
#include "game/health/EntityHealth.h"
#include "game/health/HealthTypes.h"
#include "game/spawning/AISpawnerInZone.h"
#include "game/spawning/SpawningTypes.h"

namespace gloop {
namespace {

// The slime as the enemies see it: immortal, so chasers keep attacking without it dying.
class BenchSlime : public Component, public IEnemyTarget {
  GLOOP_COMPONENT(BenchSlime)
 public:
  glm::vec3 TargetPosition() const override { return transform().Position(); }
  float CurrentHealth() const override { return 100.0f; }
  bool IsImmortal() const override { return true; }
  EntityHealth* TargetHealth() const override { return health; }
  EntityHealth* health = nullptr;
};

constexpr int kZones = 8;
constexpr float kZoneSpacing = 40.0f;
const char* const kReactions[] = {"ChasePlayerAIReaction", "RunAIMovementReaction", "FreezeAIMovement", "IgnoringAIMovement"};

struct EnemyWorld {
  explicit EnemyWorld(int active) {
    Log::SetStderr(false);
    RegisterHealthTypes(engine);
    RegisterEnemiesTypes(engine);
    RegisterSpawningTypes(engine);
    Scene& scene = engine.GetScene();
    GameObject& body = scene.CreateObject("Slime");
    body.SetTag("Player");
    auto* health = body.AddComponent<EntityHealth>();
    health->Init(100.0f);
    slime = body.AddComponent<BenchSlime>();
    slime->health = health;
    GameManager::Registry(engine).SlimePlayerController = Ref<Component>(&scene, slime->Id(), slime);

    std::vector<EnemySO*> kinds;
    for (int k = 0; k < 4; ++k) {
      std::string path = "Enemies/Kind" + std::to_string(k);
      engine.Templates().Add(path, Json{{"name", "Kind" + std::to_string(k)},
                                        {"components", Json::array({{{"type", "Animator"}},
                                                                    {{"type", "EntityHealth"}},
                                                                    {{"type", "EntityHealModefire_ZoneEntityModifier"}},
                                                                    {{"type", "AIPatruleInZone"}},
                                                                    {{"type", kReactions[k]}},
                                                                    {{"type", "AIController"}, {"fields", {{"sightRange", 8.0f}}}}})}});
      auto& kind = static_cast<EnemySO&>(engine.Assets().Add(path, std::make_unique<EnemySO>()));
      kind.Key = "Kind" + std::to_string(k);
      kind.EnemyTemplate.path = path;
      kind.Speed = 3.0f;
      kind.MaxHealth = 50.0f;
      kind.Weight = 2.0f;
      kind.LazyRunaway = k == 1;
      // No period ends during a run: the check is measured, not the refill.
      kind.SpawnTime = 1e9f;
      kinds.push_back(&kind);
    }
    int perZone = active / kZones;
    for (int z = 0; z < kZones; ++z) {
      GameObject& object = scene.CreateObject("Zone" + std::to_string(z));
      object.transform().SetPosition({kZoneSpacing * float(z), 0.0f, 0.0f});
      auto* zone = object.AddComponent<AISpawnerInZone>();
      zone->meshSize = {20.0f, 0.0f, 20.0f};
      // Each zone has its own first kind (and keys), the others mixed in.
      for (int k = 0; k < 4; ++k) {
        EnemySO* kind = kinds[size_t((z + k) % 4)];
        zone->EntityTemplates.push_back({.EntityTemplate = {kind}, .Weight = 1});
      }
      zones.push_back(zone);
    }
    for (EnemySO* kind : kinds) kind->CountEnemies = float(perZone) * 1.5f / 4.0f;
    engine.Frame(0.02);
    for (AISpawnerInZone* zone : zones) {
      zone->SetState(ObjectState::Loaded);
      // Half as many again stay pooled and inactive.
      int extra = int(zone->GetEntities().size()) - perZone;
      for (auto& ref : zone->GetEntities()) {
        if (extra <= 0) break;
        zone->DeleteFromList(*ref.Get());
        --extra;
      }
    }
  }

  // The slime walks along the row of zones, so enemies keep noticing and losing it.
  void MoveSlime() {
    phase += 0.01f;
    float x = (std::sin(phase) * 0.5f + 0.5f) * kZoneSpacing * float(kZones - 1);
    slime->transform().SetPosition({x, 0.0f, std::cos(phase * 3.0f) * 6.0f});
  }

  Engine engine;
  BenchSlime* slime = nullptr;
  std::vector<AISpawnerInZone*> zones;
  float phase = 0.0f;
};

void BM_EnemiesFixedStep(benchmark::State& state) {
  EnemyWorld world(int(state.range(0)));
  for (auto _ : state) {
    world.MoveSlime();
    world.engine.GetScene().RunFixedUpdate();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EnemiesFixedStep)->Arg(50)->Arg(200)->Arg(800);

void BM_EnemiesFrameUpdate(benchmark::State& state) {
  EnemyWorld world(int(state.range(0)));
  for (auto _ : state) world.engine.GetScene().RunUpdate();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EnemiesFrameUpdate)->Arg(50)->Arg(200)->Arg(800);

// A whole frame of one physics step: AI ticks, physics, frame update, late update, end of frame.
void BM_EnemiesWholeFrame(benchmark::State& state) {
  EnemyWorld world(int(state.range(0)));
  for (auto _ : state) {
    world.MoveSlime();
    world.engine.Frame(0.02);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EnemiesWholeFrame)->Arg(50)->Arg(200)->Arg(800);

}  // namespace
}  // namespace gloop
