// A base room with a courier point, the slime, the ally spawner and the ally templates; frames of one
// physics step, the wall clock moving with them.
#pragma once

#include <string>
#include <vector>

#include "engine/FieldsJson.h"
#include "engine/TypeRegistry.h"
#include "engine/navigation/NavComponents.h"
#include "engine/render_model/Animator.h"
#include "engine/render_model/Renderer.h"
#include "game/allies/AllieController.h"
#include "game/allies/AlliesTypes.h"
#include "game/allies/AllyEntitiesController.h"
#include "game/allies/CourierAllyMovement.h"
#include "game/allies/NavigationAllieMove.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/player/SlimePlayerController.h"
#include "game/player/tentacles/IAllieTentacleOwner.h"
#include "game/resources/Cargo.h"
#include "game/resources/InventoryData.h"
#include "game/resources/ResourcesTypes.h"
#include "game/spawning/SpawningTypes.h"
#include "game/world/Room.h"
#include "game/world/RoomsController.h"
#include "game/world/WorldFixture.h"

namespace gloop::testing {

// Stands in for the killer's tentacle owner: remembers every enemy it was given.
class RecordingTentacleOwner : public Component, public IAllieTentacleOwner {
  GLOOP_COMPONENT(RecordingTentacleOwner)
 public:
  void SetTarget(AIController* enemy) override { targets.push_back(enemy); }
  std::vector<AIController*> targets;
};

struct AlliesRun : WorldRun {
  explicit AlliesRun(KeyValueStore* store = nullptr) : WorldRun(store) {
    RegisterEnemiesTypes(engine);
    RegisterResourcesTypes(engine);
    RegisterSpawningTypes(engine);
    RegisterAlliesTypes(engine);
    engine.ComponentTypes().Register<RecordingTentacleOwner>();
    AddSlimeProperties();
    AddProperty(engine, "MinionCargo", 5.0f);
    AddProperty(engine, "CourierMinionAmount", 1.0f);
    AddProperty(engine, "FarmingMinionAmount", 0.0f);
    engine.Templates().Add("Allies/Courier", Json::parse(R"({"name": "Courier", "components": [
        {"type": "NavMeshAgent", "fields": {"speed": 8, "acceleration": 100}},
        {"type": "CourierAllyMovement", "fields": {"_animator": "./Model", "AllyMeshModel": "./Model"}},
        {"type": "AllieController"}],
      "children": [{"name": "Model", "components": [{"type": "Animator"}, {"type": "Renderer"}]}]})"));
    engine.Templates().Add("Allies/Killer", Json::parse(R"({"name": "Killer", "components": [
        {"type": "NavMeshAgent"}, {"type": "RecordingTentacleOwner"},
        {"type": "NavigationAllieMove", "fields": {"StopDistance": 1.5}}, {"type": "AllieController"}]})"));
  }

  // A 20 x 20 room at `x` with its courier point at (x + 2, 0, 3).
  static Json AllyRoom(const std::string& name, int id, float x, int level, Json spawners = Json::array()) {
    return {{"name", name},
            {"position", {x, 0, 0}},
            {"components",
             {{{"type", "Room"},
               {"fields",
                {{"Id", id},
                 {"_roomLvl", level},
                 {"_courierSpawnPoint", name + "/CourierPoint"},
                 {"_roomController", "RoomController"},
                 {"_spawners", spawners}}}}}},
            {"children", {{{"name", "CourierPoint"}, {"position", {2, 0, 3}}}}}};
  }

  // The base room (level `level`) current, the slime at `slime`, and `extra` objects beside them.
  void LoadBase(int level, glm::vec3 slime, Json allyFields = Json::object(), Json extra = Json::array()) {
    Json fields = {{"CurierTemplate", "Allies/Courier"},
                   {"KillerTemplate", "Allies/Killer"},
                   {"CouriersAmout", "Player/CourierMinionAmountProperty"},
                   {"KillersAmout", "Player/FarmingMinionAmountProperty"},
                   {"Rooms", {"Base"}}};
    fields.update(allyFields);
    Json slimeObject = SlimeObject(slime);
    for (Json& c : slimeObject["components"])
      if (c["type"] == "SlimePlayerController") c["fields"]["PlayerData"]["MinionCargo"] = "Player/MinionCargoProperty";
    Json objects = Json::array({
        {{"name", "Floor"}, {"components", {{{"type", "NavMeshSurface"}, {"fields", {{"size", {400, 400}}}}}}}},
        RoomControllerObject({"Base"}),
        AllyRoom("Base", 1, 0.0f, level),
        slimeObject,
        {{"name", "Allies"}, {"components", {{{"type", "AllyEntitiesController"}, {"fields", fields}}}}},
    });
    for (const Json& o : extra) objects.push_back(o);
    Load(objects);
    Get<RoomsController>("RoomController").ChangeCurrentRoom(Get<Room>("Base"));
    // The room registrator put the slime on the base room's spawn point; the test wants it here.
    Object("Slime").transform().SetPosition(slime);
  }

  Cargo& PlayerCargo() { return *GameManager::Registry(engine).PlayerCargo; }
  InventoryData& Inventory() { return *GameManager::Registry(engine).PlayerInventoryData; }
  AllyEntitiesController& Allies() { return Get<AllyEntitiesController>("Allies"); }
  void Loot(uint64_t brains, int32_t weight) {
    ASSERT_TRUE(PlayerCargo().AddValueToCargo(std::vector<Transaction>{{CurrencyType::Brain, brains}}, weight, 0, 0, 0));
  }
  int64_t NowTicks() { return engine.Time().Now().Ticks(); }
};

// What a courier shows: its animation state, its body and where it is in its trip.
struct CourierView {
  explicit CourierView(AllieController& ally)
      : movement(*ally.gameObject().GetComponent<CourierAllyMovement>()),
        model(*ally.gameObject().Find("Model")) {}
  int State() const { return model.GetComponent<Animator>()->GetInteger("State"); }
  bool Visible() const { return model.GetComponent<Renderer>()->Enabled(); }
  glm::vec3 Position() const { return movement.transform().Position(); }
  CourierAllyMovement& movement;
  GameObject& model;
};

}  // namespace gloop::testing
