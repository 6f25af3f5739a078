// A run with the world's and the slime's types, scenes written as JSON, frames of exactly one physics step.
#pragma once

#include <string>
#include <vector>

#include "engine/AssetDatabase.h"
#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuilder.h"
#include "engine/TypeRegistry.h"
#include "game/core/CoreTypes.h"
#include "game/core/GameManager.h"
#include "game/enemies/IEnemySpawner.h"
#include "game/health/HealthTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/progression/ProgressionFixture.h"
#include "game/progression/ProgressionTypes.h"
#include "game/resources/ResourcesTypes.h"
#include "game/world/ObjectState.h"
#include "game/world/WorldTypes.h"

namespace gloop::testing {

// A zone spawner as rooms see it: follows the room's state and records every state it is given.
class TestSpawner : public Component, public IEnemySpawner, public IAsyncStates {
  GLOOP_COMPONENT(TestSpawner)
 public:
  bool CanSpawn() const override { return true; }
  void SetCanSpawn(bool) override {}
  Sides GetSidesInfo() const override { return {}; }
  void DeleteFromList(AIController&) override {}
  void SetState(ObjectState state) override { states.push_back(state); }
  ObjectState GetState() const override { return states.empty() ? ObjectState::Loaded : states.back(); }
  std::vector<ObjectState> states;
};

// One frame is one physics step.
inline constexpr double kStep = 0.02;

struct WorldRun {
  explicit WorldRun(KeyValueStore* store = nullptr, const EngineDef& def = {}) : engine(def) {
    Log::SetStderr(false);
    if (store) engine.SetStore(store);
    RegisterCoreTypes(engine);
    RegisterResourcesTypes(engine);
    RegisterHealthTypes(engine);
    RegisterProgressionTypes(engine);
    RegisterPlayerTypes(engine);
    RegisterWorldTypes(engine);
    engine.ComponentTypes().Register<TestSpawner>();
  }
  ~WorldRun() { Log::SetStderr(true); }

  // The slime's statistics as assets "Player/<Name>Property", as the scene's PlayerData names them.
  void AddSlimeProperties(float speed = 5.0f, float hitPoints = 100.0f, float regen = 0.0f, float armor = 0.0f,
                          float cargo = 10.0f) {
    AddProperty(engine, "Speed", speed);
    AddProperty(engine, "HitPoints", hitPoints);
    AddProperty(engine, "HitPointsRegen", regen);
    AddProperty(engine, "Armor", armor);
    AddProperty(engine, "Cargo", cargo);
  }
  PlayerProperty& Property(const std::string& name) {
    return *static_cast<PlayerProperty*>(engine.Assets().Find("Player/" + name + "Property"));
  }

  // Replaces the scene at the end of one frame, as a scene load does; Start comes with the next frame.
  void Load(const Json& objects) {
    Json document = {{"objects", objects}};
    engine.RequestSceneLoad([this, document](Scene& scene) {
      SceneBuilder builder(scene, engine.ComponentTypes(), &engine.Assets(), &engine.Templates());
      if (builder.BuildScene(document, "test scene")) builder.LoadFields();
    });
    engine.Frame(kStep);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kStep);
  }
  void Seconds(double seconds) { Frames(int(seconds / kStep + 0.5)); }

  GameObject& Object(const std::string& path) {
    GameObject* object = engine.GetScene().Find(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* component = Object(path).GetComponent<T>();
    if (!component) throw std::runtime_error("no component on " + path);
    return *component;
  }

  Engine engine;
};

// The slime as scenes carry it: physics body, health chain, companions, statistics from the assets above.
inline Json SlimeObject(glm::vec3 position = {0, 0, 0}, Json extraComponents = Json::array()) {
  Json components = Json::array({
      {{"type", "Rigidbody"}},
      {{"type", "SphereCollider"}, {"fields", {{"radius", 0.5}}}},
      {{"type", "EntityHealth"}},
      {{"type", "PlayerArmorEntityHealthModifier"}},
      {{"type", "Animator"}},
      {{"type", "SlimeSoundController"}},
      {{"type", "SlimeHealthController"}},
      {{"type", "PlayerSlimeRegistrator"}, {"fields", {{"basePosition", {0, 0, 0}}}}},
      {{"type", "SlimePlayerController"},
       {"fields",
        {{"body_animator", "Slime"},
         {"PlayerData",
          {{"Speed", "Player/SpeedProperty"},
           {"HitPoints", "Player/HitPointsProperty"},
           {"HitPointsRegen", "Player/HitPointsRegenProperty"},
           {"Armor", "Player/ArmorProperty"},
           {"Cargo", "Player/CargoProperty"}}}}}},
  });
  for (const Json& c : extraComponents) components.push_back(c);
  return {{"name", "Slime"}, {"tag", "Player"}, {"position", {position.x, position.y, position.z}}, {"components", components}};
}

// A room volume 20 x 20 centred at `x` on the X axis, with its spawn point and a spawner that follows it.
inline Json RoomObject(const std::string& name, int id, float x, Json adjacent, bool listSpawner = true) {
  Json fields = {{"Id", id},
                 {"_playerSpawnPont", name + "/Spawn"},
                 {"_roomController", "RoomController"},
                 {"_adjacentRooms", adjacent},
                 {"_spawners", {name + "/Spawner"}},
                 {"_vendors", listSpawner ? Json::array({name + "/Spawner"}) : Json::array()}};
  return {{"name", name},
          {"position", {x, 0, 0}},
          {"components",
           {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {20, 4, 20}}}}},
            {{"type", "Room"}, {"fields", fields}}}},
          {"children",
           {{{"name", "Spawn"}, {"position", {1, 0, 2}}},
            {{"name", "Spawner"}, {"components", {{{"type", "TestSpawner"}}}}}}}};
}

inline Json RoomControllerObject(Json rooms) {
  return {{"name", "RoomController"}, {"components", {{{"type", "RoomsController"}, {"fields", {{"_rooms", rooms}}}}}}};
}

}  // namespace gloop::testing
