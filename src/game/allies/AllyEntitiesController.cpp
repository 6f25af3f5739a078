/*
 * Makes the couriers and killers from two templates and keeps a list of each kind. Start spawns as
 * many as the two count properties ask for and then subscribes to the parts of those properties,
 * so that each later change adds one ally. Both spawn methods go through Instantiate, which builds
 * the object, checks that it has an AllieController and places it at the current room's courier
 * point. Killers also share iterator, the index of the next room to be served.
 */
#include "game/allies/AllyEntitiesController.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/navigation/NavComponents.h"
#include "game/allies/AllieController.h"
#include "game/allies/AllyWorld.h"
#include "game/progression/PropertyChild.h"
#include "engine/Handle.h"
#include "game/world/Room.h"

namespace gloop {
namespace {

// How many allies of a kind scene start makes for a count property's value.
int32_t WantedAtStart(const AssetRef<PlayerProperty>& amount, const char* kind) {
  if (!amount) return 0;
  float value = amount->GetPropertyValue(false);
  // Zero, negative and non-finite values make nobody; NaN or infinity must not reach the integer
  // conversion below, which is undefined for them.
  if (!std::isfinite(value) || value <= 0.0f) return 0;
  // The cap is tested while the value is still a float, so a huge count never reaches the cast.
  // 64.0 passes without a warning; 64.5 is logged and gives 64.
  if (value > float(AllyEntitiesController::kMaxAlliesAtStart)) {
    Log::Warning(std::string("The ") + kind + " count " + std::to_string(value) + " is beyond " +
                 std::to_string(AllyEntitiesController::kMaxAlliesAtStart) + "; only that many are made");
    return AllyEntitiesController::kMaxAlliesAtStart;
  }
  // Spawned while the count made is below the value: 2.5 makes three.
  return int32_t(std::ceil(value));
}

void PlaceAt(GameObject& ally, const glm::vec3& point) {
  if (auto* agent = ally.GetComponent<NavMeshAgent>())
    agent->Warp(point);
  else
    ally.transform().SetPosition(point);
}

}  // namespace

void AllyEntitiesController::VisitFields(FieldVisitor& v) {
  v("CurierTemplate", CurierTemplate);
  v("KillerTemplate", KillerTemplate);
  v("CouriersAmout", CouriersAmout);
  v("KillersAmout", KillersAmout);
  v("Rooms", Rooms);
  v("iterator", iterator);
}

void AllyEntitiesController::Start() {
  for (int32_t n = WantedAtStart(CouriersAmout, "courier"); n > 0; --n) SpawnCourier();
  // Counted per attempt: killers beyond the listed rooms are not made, and must not be waited for.
  for (int32_t n = WantedAtStart(KillersAmout, "killer"); n > 0; --n) SpawnKiller();
  SubscribeUpgrades(CouriersAmout, &AllyEntitiesController::SpawnCourierOnUpgrade);
  SubscribeUpgrades(KillersAmout, &AllyEntitiesController::SpawnKillerOnUpgrade);
}

// The handlers capture this, so their connections must not outlive the component.
void AllyEntitiesController::OnDestroy() { _upgradeEvents.clear(); }

void AllyEntitiesController::SubscribeUpgrades(const AssetRef<PlayerProperty>& amount,
                                               void (AllyEntitiesController::*spawn)()) {
  if (!amount) return;
  // One change of one part runs spawn once, and the new value is not read: the start cap of 64
  // does not apply here.
  for (const AssetRef<PropertyChild>& part : amount->UpgradeableParts)
    if (part) _upgradeEvents.push_back(part->OnValueChanged.Subscribe([this, spawn] { (this->*spawn)(); }));
}

AllieController* AllyEntitiesController::Instantiate(const TemplateRef& from, const char* kind) {
  GameObject* ally = from.IsNull() ? nullptr : engine().Instantiate(from);
  AllieController* controller = ally ? ally->GetComponent<AllieController>() : nullptr;
  if (!controller) {
    Log::Warning(std::string("No ") + kind + " made: template \"" + from.path + "\" has no AllieController");
    // The object is already in the scene by now; without this it would stay behind as a stray that
    // no list knows.
    if (ally) scene().Destroy(*ally);
    return nullptr;
  }
  // Without a current room or a point in it, the ally stays where the template put it.
  if (GameObject* point = AllyWorld::CourierSpawnPoint(engine())) PlaceAt(*ally, point->transform().Position());
  return controller;
}

AllieController* AllyEntitiesController::SpawnCourier() {
  AllieController* courier = Instantiate(CurierTemplate, "courier");
  if (!courier) return nullptr;
  // Couriers follow the current room rather than this one; an empty list leaves them without.
  courier->CurrentRoom = Rooms.empty() ? Ref<Room>() : Rooms[0];
  _couriers.push_back(RefTo(courier));
  return courier;
}

AllieController* AllyEntitiesController::SpawnKiller() {
  // With three rooms, iterator 0, 1 and 2 each give a killer and 3 gives null. It is also a
  // visited field, hence the test for a negative value.
  if (iterator < 0 || size_t(iterator) >= Rooms.size()) return nullptr;
  AllieController* killer = Instantiate(KillerTemplate, "killer");
  if (!killer) return nullptr;
  killer->CurrentRoom = Rooms[size_t(iterator)];
  // Overrides the place chosen by Instantiate; the current room's point remains only when the
  // killer's own room is gone or has no point.
  if (Room* room = killer->CurrentRoom.Get())
    if (GameObject* point = room->CourierSpawnPoint()) PlaceAt(killer->gameObject(), point->transform().Position());
  // Advanced only after a success, so a failed template leaves this room for the next attempt.
  iterator += 1;
  _killers.push_back(RefTo(killer));
  return killer;
}

}  // namespace gloop
