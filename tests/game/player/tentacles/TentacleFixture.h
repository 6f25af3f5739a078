// A run with the real slime, its tentacle owner, prey that stands still and frames of one physics step.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AssetDatabase.h"
#include "engine/FieldsJson.h"
#include "game/enemies/AIController.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/enemies/EnemyFixture.h"
#include "game/enemies/EnemySO.h"
#include "game/health/EntityHealth.h"
#include "game/player/SlimePlayerController.h"
#include "game/player/tentacles/PlayerTentacleController.h"
#include "game/player/tentacles/SlimeTentacleIK.h"
#include "game/player/tentacles/TentaclesTypes.h"
#include "game/resources/Cargo.h"
#include "game/resources/ResourcesTypes.h"
#include "game/spawning/SpawningTypes.h"
#include "game/world/WorldFixture.h"

namespace gloop::testing {

// Layer of the walls that block the tentacles' sight.
inline constexpr int kObstacleLayer = 3;

// Stats that LoadSlime turns into player properties. Critical hits and group attack start at zero,
// so a test that wants either has to ask for it.
struct SlimeDef {
  int tentacles = 1;
  float catchRadius = 5.0f;
  float damage = 10.0f;
  float critChance = 0.0f;
  float groupAttack = 0.0f;
  float cargo = 100.0f;
};

// Stats that Prey copies into the EnemySO it makes for each call.
struct PreyDef {
  float maxHealth = 100.0f;
  float weight = 1.0f;
};

// The run itself, for tests that need several fresh ones in a table.
struct TentacleWorld {
  // The types are registered first because the JSON below names components by string, and those
  // names have to be known by the time an object is built from a template.
  explicit TentacleWorld(EngineDef def = {}) : run(nullptr, def), step(def.fixedDeltaTime) {
    RegisterEnemiesTypes(run.engine);
    RegisterResourcesTypes(run.engine);
    RegisterSpawningTypes(run.engine);
    RegisterTentaclesTypes(run.engine);
    run.engine.Templates().Add("Player/Tentacle", Json::parse(R"({"name": "Tentacle",
        "components": [{"type": "Renderer"}, {"type": "SlimeTentacleIK",
          "fields": {"followPoint": "./Follow", "tentacleTip": "./Tip", "boneToScale": "./Bone"}}],
        "children": [{"name": "Follow"}, {"name": "Tip"}, {"name": "Bone"}]})"));
    // Prey that ignores the slime, has no speed and so stays where it is put, grabbed or not.
    run.engine.Templates().Add("Enemies/Prey", Json::parse(R"({"name": "Prey",
        "components": [{"type": "Animator"}, {"type": "EntityHealth"}, {"type": "AIPatruleInZone"},
          {"type": "IgnoringAIMovement"},
          {"type": "AIController", "fields": {"sightRange": 100,
            "BodyData": {"centerPoint": "./Center", "feetPoint": "./Feet"}}}],
        "children": [{"name": "Center", "position": [0, 1, 0]}, {"name": "Feet"}]})"));
  }

  // The slime at the origin with its tentacles' root at (0, 1, 0) and its mouth above it.
  void LoadSlime(const SlimeDef& def = {}, Json extraObjects = Json::array()) {
    // The properties are added before run.Load because the slime's JSON refers to them by path.
    run.AddSlimeProperties(5.0f, 100.0f, 0.0f, 0.0f, def.cargo);
    AddProperty(run.engine, "TentaclesAmount", float(def.tentacles));
    AddProperty(run.engine, "CatchRadius", def.catchRadius);
    AddProperty(run.engine, "Damage", def.damage);
    AddProperty(run.engine, "CritChance", def.critChance);
    AddProperty(run.engine, "GroupAttack", def.groupAttack);
    // The targets are scene paths, so they must match the children given to the slime further
    // down. The mask holds one bit per layer, not a layer number: layer 3 gives 1 << 3 = 8.
    Json owner = {{"type", "PlayerTentacleController"},
                  {"fields",
                   {{"tentacleTemplate", "Player/Tentacle"},
                    {"spawnParrent", "Slime/TentacleRoot"},
                    {"mouth", "Slime/Mouth"},
                    {"radiusSpriteController", "Slime/Ring"},
                    {"obstaclesMask", 1u << kObstacleLayer}}}};
    Json slime = SlimeObject({0, 0, 0}, Json::array({owner}));
    // The loop edits the JSON in place through references, so it has to run before the document is
    // loaded.
    for (Json& component : slime["components"])
      if (component["type"] == "SlimePlayerController") {
        component["fields"]["head_animator"] = "Slime";
        Json& data = component["fields"]["PlayerData"];
        // Each field points at a property added above: "Damage" becomes "Player/DamageProperty". A
        // new stat needs both its AddProperty call and its name in this list.
        for (const char* name : {"TentaclesAmount", "CatchRadius", "Damage", "CritChance", "GroupAttack"})
          data[name] = std::string("Player/") + name + "Property";
      }
    slime["children"] = Json::array({{{"name", "TentacleRoot"}, {"position", {0, 1, 0}}},
                                     {{"name", "Mouth"}, {"position", {0, 2, 0}}},
                                     {{"name", "Ring"}, {"components", {{{"type", "RadiusSpriteController"}}}}}});
    Json objects = Json::array({slime});
    for (const Json& o : extraObjects) objects.push_back(o);
    run.Load(objects);
    // These pointers exist only after the load, so Prey, KnownPrey, Owner and Tentacle may be used
    // only once LoadSlime has run.
    slimeController = &run.Get<SlimePlayerController>("Slime");
    owner_ = &run.Get<PlayerTentacleController>("Slime");
    spawner = run.engine.GetScene().CreateObject("Spawner").AddComponent<testing_support::FakeSpawner>();
  }

  // A still prey standing at `at`, its body centre one unit above.
  AIController& Prey(glm::vec3 at, const PreyDef& def = {}) {
    // Every prey gets its own kind, so two of them in one run can differ in health and weight. The
    // counter keeps asset ids apart: the first is "Enemies/Prey1", the second "Enemies/Prey2".
    auto kind = std::make_unique<EnemySO>();
    kind->Key = "Prey" + std::to_string(++_kinds);
    kind->EnemyTemplate.path = "Enemies/Prey";
    kind->MaxHealth = def.maxHealth;
    kind->Weight = def.weight;
    kind->Speed = 0.0f;
    std::string id = "Enemies/" + kind->Key;
    // The asset database takes ownership here and leaves `kind` empty, which is why the id is
    // built earlier and the code below uses `asset`.
    auto& asset = static_cast<EnemySO&>(run.engine.Assets().Add(id, std::move(kind)));
    GameObject* object = run.engine.Instantiate(asset.EnemyTemplate);
    // Position, spawner and player are all set before Init, so Init can rely on them.
    object->transform().SetPosition(at);
    auto* ai = object->GetComponent<AIController>();
    ai->spawner = Ref<IEnemySpawner>(&run.engine.GetScene(), spawner->Id(), spawner);
    ai->player = Ref<IEnemyTarget>(&run.engine.GetScene(), slimeController->Id(), slimeController);
    ai->Init(asset);
    return *ai;
  }
  // Prey the slime's owner knows, as a room change would give it.
  AIController& KnownPrey(glm::vec3 at, const PreyDef& def = {}) {
    AIController& ai = Prey(at, def);
    // Prey alone leaves this list untouched; a test that wants the owner to have the prey in its
    // list from the start uses KnownPrey.
    owner_->allEnemies.push_back(Ref<AIController>(&run.engine.GetScene(), ai.Id(), &ai));
    return ai;
  }

  SlimeTentacleIK& Tentacle(size_t index = 0) { return *owner_->Tentacles().at(index); }
  PlayerTentacleController& Owner() { return *owner_; }
  Cargo& PlayerCargo() { return *GameManager::Registry(run.engine).PlayerCargo; }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) run.engine.Frame(step);
  }
  // Steps until the tentacle is in `state`; the number of steps taken, or -1 after `limit`.
  int StepsUntil(SlimeTentacleIK& tentacle, TentacleStateEnum state, int limit = 200) {
    // A step is taken before the first look, so the result is never 0: a tentacle already in the
    // state, and still in it after one frame, gives 1. A state entered and left within a single
    // frame is missed.
    for (int n = 1; n <= limit; ++n) {
      Steps(1);
      if (tentacle.GetState() == state) return n;
    }
    return -1;
  }

  WorldRun run;
  double step;
  SlimePlayerController* slimeController = nullptr;
  testing_support::FakeSpawner* spawner = nullptr;

 private:
  // Borrowed from the loaded scene, as are the two public pointers above; null until LoadSlime.
  PlayerTentacleController* owner_ = nullptr;
  int _kinds = 0;
};

class TentacleFixture : public ::testing::Test, public TentacleWorld {
 protected:
  explicit TentacleFixture(EngineDef def = {}) : TentacleWorld(def) {}
};

}  // namespace gloop::testing
