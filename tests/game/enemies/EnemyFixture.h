// A run with a stand-in slime, enemy kinds and templates, for the enemy and spawner tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/Transform.h"
#include "engine/render_model/Animator.h"
#include "game/core/GameManager.h"
#include "game/enemies/AIController.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/enemies/EnemySO.h"
#include "game/enemies/IEnemySpawner.h"
#include "game/enemies/IEnemyTarget.h"
#include "game/health/EntityHealth.h"
#include "game/health/HealthTypes.h"
#include "game/resources/ResourcesTypes.h"
#include "game/spawning/SpawningTypes.h"

namespace gloop::testing_support {

// Stands in for the slime's controller.
class FakeSlime : public Component, public IEnemyTarget {
  GLOOP_COMPONENT(FakeSlime)
 public:
  // Read from the transform on each call, so a later PlaceSlime moves the target without touching
  // any enemy.
  glm::vec3 TargetPosition() const override { return transform().Position(); }
  // Answers zero while `health` is unset, so the component can exist before the fixture's
  // constructor links the two.
  float CurrentHealth() const override { return health ? health->getHealth() : 0.0f; }
  bool IsImmortal() const override { return immortal; }
  EntityHealth* TargetHealth() const override { return health; }
  EntityHealth* health = nullptr;
  bool immortal = false;
};

// A spawner that only answers: a rectangle, the CanSpawn flag, and what was handed back.
class FakeSpawner : public Component, public IEnemySpawner {
  GLOOP_COMPONENT(FakeSpawner)
 public:
  bool CanSpawn() const override { return canSpawn; }
  void SetCanSpawn(bool value) override { canSpawn = value; }
  Sides GetSidesInfo() const override { return sides; }
  // Keeps a pointer and switches the object off without destroying it, so a test can still inspect
  // the enemy afterwards. Repeats aren't filtered: an enemy handed back twice is listed twice.
  void DeleteFromList(AIController& enemy) override {
    handedBack.push_back(&enemy);
    enemy.gameObject().SetActive(false);
  }
  void SetState(ObjectState) override {}
  Sides sides{{-5.0f, 5.0f}, {-5.0f, 5.0f}};
  bool canSpawn = true;
  std::vector<AIController*> handedBack;
};

// Defaults for AddKind, so a test names just the fields it cares about, as in `{.key =
// "Scientist", .speed = 3.0f}`. Designated initialisers must follow the declaration order, so
// moving a field can break callers.
struct KindDef {
  std::string key = "Scientist";
  std::string templatePath = "Enemies/Scientist";
  float damage = 10.0f, maxHealth = 60.0f, speed = 5.0f, expGain = 10.0f, weight = 3.0f;
  float countEnemies = 1.0f, spawnTime = 30.0f;
  bool expiringAll = false, lazyRunaway = false;
  std::vector<Transaction> transactions{{CurrencyType::Brain, 2}};
};

// Choices for AddTemplate. An empty `reaction` or `patrol` leaves that component out of the
// template altogether.
struct TemplateDef {
  std::string reaction = "RunAIMovementReaction";
  std::string patrol = "AIPatruleInZone";
  float sightRange = 10.0f, attackRange = 2.0f;
  bool zoneModifier = true;
  bool spiral = true;
};

class EnemyFixture : public ::testing::Test {
 protected:
  // Types are registered before the templates and objects that use them. The slime's health is
  // added and filled first, then linked to the FakeSlime, and the registry gets its reference
  // last.
  explicit EnemyFixture(EngineDef def = {}) : engine(def), scene(engine.GetScene()) {
    // The switch is static and so outlives the test; the destructor turns it back on.
    Log::SetStderr(false);
    RegisterHealthTypes(engine);
    RegisterResourcesTypes(engine);
    RegisterEnemiesTypes(engine);
    RegisterSpawningTypes(engine);
    engine.Templates().Add("Enemies/Spiral", Json::parse(R"({"name": "Spiral", "components": [
        {"type": "Animator"}, {"type": "Renderer"}, {"type": "AISpiralController"}]})"));

    GameObject& body = scene.CreateObject("Slime");
    body.SetTag("Player");
    // About 1414 units from the origin, far outside the default `sightRange` of 10, so an enemy
    // made at the default position starts with the slime out of range until PlaceSlime brings it
    // closer.
    body.transform().SetPosition({1000.0f, 0.0f, 1000.0f});
    auto* health = body.AddComponent<EntityHealth>();
    health->Init(100.0f);
    slime = body.AddComponent<FakeSlime>();
    slime->health = health;
    GameManager::Registry(engine).SlimePlayerController = Ref<Component>(&scene, slime->Id(), slime);
  }
  ~EnemyFixture() override { Log::SetStderr(true); }

  // Stores a new asset under "Enemies/" plus the key and copies the definition into it. The
  // database owns the asset; callers hold a reference. Only the template's path is set here, so
  // AddTemplate must supply that path before MakeEnemy can instantiate the kind.
  EnemySO& AddKind(const KindDef& def = {}) {
    auto& kind = static_cast<EnemySO&>(engine.Assets().Add("Enemies/" + def.key, std::make_unique<EnemySO>()));
    kind.Key = def.key;
    kind.EnemyTemplate.path = def.templatePath;
    kind.Damage = def.damage;
    kind.MaxHealth = def.maxHealth;
    kind.Speed = def.speed;
    kind.ExpGain = def.expGain;
    kind.Weight = def.weight;
    kind.CountEnemies = def.countEnemies;
    kind.SpawnTime = def.spawnTime;
    kind.ExpiringAll = def.expiringAll;
    kind.LazyRunaway = def.lazyRunaway;
    kind.Transactions = def.transactions;
    return kind;
  }

  // Builds the template as a JSON document, adding the optional components that `def` asks for.
  // The object's name is the part after the last slash: "Enemies/Scientist" gives "Scientist". A
  // path without a slash is used whole, because `npos + 1` wraps to 0.
  void AddTemplate(const std::string& path, const TemplateDef& def = {}) {
    Json components = Json::array({{{"type", "Animator"}}, {{"type", "EntityHealth"}}});
    if (def.zoneModifier) components.push_back({{"type", "EntityHealModefire_ZoneEntityModifier"}});
    if (!def.patrol.empty()) components.push_back({{"type", def.patrol}});
    if (!def.reaction.empty()) components.push_back({{"type", def.reaction}});
    // "./Marker" names the inactive child added to the document below, so the two names must
    // change together.
    Json fields = {{"sightRange", def.sightRange}, {"attackRange", def.attackRange}, {"TargetObject", "./Marker"}};
    if (def.spiral) fields["spiralTemplate"] = "Enemies/Spiral";
    components.push_back({{"type", "AIController"}, {"fields", fields}});
    Json doc = {{"name", path.substr(path.rfind('/') + 1)},
                {"components", components},
                {"children", Json::array({{{"name", "Marker"}, {"active", false}}})}};
    engine.Templates().Add(path, doc);
  }

  // Made on first use and shared from then on, so enemies from several MakeEnemy calls report to
  // the same `handedBack` list.
  FakeSpawner& MakeFakeSpawner() {
    if (!fakeSpawner) fakeSpawner = scene.CreateObject("FakeSpawner").AddComponent<FakeSpawner>();
    return *fakeSpawner;
  }

  // An enemy of `kind` with the stand-in spawner, initialised where it stands.
  AIController& MakeEnemy(EnemySO& kind, glm::vec3 position = {0.0f, 0.0f, 0.0f}) {
    GameObject* object = engine.Instantiate(kind.EnemyTemplate);
    EXPECT_NE(object, nullptr) << kind.EnemyTemplate.path;
    object->transform().SetPosition(position);
    auto* ai = object->GetComponent<AIController>();
    ai->Transactions = kind.Transactions;
    // The spawner and player references are in place before Init runs, and the position is set
    // earlier still, since the enemy is initialised where it stands.
    FakeSpawner& owner = MakeFakeSpawner();
    ai->spawner = Ref<IEnemySpawner>(&scene, owner.Id(), &owner);
    ai->player = Ref<IEnemyTarget>(&scene, slime->Id(), slime);
    ai->Init(kind);
    return *ai;
  }

  void PlaceSlime(glm::vec3 position) { slime->transform().SetPosition(position); }

  // Frames of one physics step each.
  void Steps(int count) {
    for (int n = 0; n < count; ++n) engine.Frame(0.02);
  }
  // Runs until a freshly made enemy has had its first AI tick (the third physics step).
  void FirstTick() { Steps(3); }
  // Later ticks: one every second physics step.
  void Ticks(int count) { Steps(2 * count); }

  // Declared before `scene`, because members are initialised in declaration order and the scene
  // reference is taken from the engine.
  Engine engine;
  Scene& scene;
  FakeSlime* slime = nullptr;
  FakeSpawner* fakeSpawner = nullptr;
};

}  // namespace gloop::testing_support
