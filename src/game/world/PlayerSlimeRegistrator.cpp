/*
 * Keeps the slime's place in the map across runs. Awake registers the player component, restores
 * the saved room and then subscribes to the controller, whose build event writes each reported
 * room's Id to the store. Both load methods move the slime and then make a room current through
 * the controller; they differ in whether the place comes from the store or from basePosition.
 */
#include "game/world/PlayerSlimeRegistrator.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsScene.h"
#include "game/core/GameManager.h"
#include "game/world/Room.h"
#include "game/world/RoomsController.h"

namespace gloop {

void PlayerSlimeRegistrator::VisitFields(FieldVisitor& v) {
  v("basePosition", basePosition);
  v("lastPositionStoreID", lastPositionStoreID);
  v("defaultSceneID", defaultSceneID);
}

RoomsController* PlayerSlimeRegistrator::Controller() const {
  if (auto* controller = dynamic_cast<RoomsController*>(GameManager::Registry(engine()).roomController.Get()))
    return controller;
  // The registry's entry is filled when GameManager is created, which may come after the slime.
  return scene().FindComponent<RoomsController>(true);
}

void PlayerSlimeRegistrator::Awake() {
  // By its type name: the world registers the slime without depending on the player's code.
  if (Component* player = gameObject().GetComponent("SlimePlayerController"))
    GameManager::Registry(engine()).SlimePlayerController = RefTo<Component>(player);
  // Restoring comes before the subscription, so an event raised during this call does not reach
  // the saving handler.
  LoadLastPosition();
  if (RoomsController* controller = Controller())
    _onBuildCompleted = controller->OnBuildCompleted.Subscribe(
        [this](Room& room) { engine().Store().SetInt(lastPositionStoreID, room.Id); });
}

void PlayerSlimeRegistrator::MoveSlime(const glm::vec3& position) {
  transform().SetPosition(position);
  // Clearing the velocity keeps motion from the old place from carrying on at the new one.
  if (auto* body = gameObject().GetComponent<Rigidbody>()) body->velocity = glm::vec3(0.0f);
}

void PlayerSlimeRegistrator::LoadLastPosition() {
  RoomsController* controller = Controller();
  if (!controller) {
    Log::Warning("The slime has no room controller to return to its room");
    return;
  }
  KeyValueStore& store = engine().Store();
  Room* room = nullptr;
  // Testing the key first tells a first run, which falls back silently, from a saved room that is
  // gone, which is logged.
  if (store.HasKey(lastPositionStoreID)) {
    int32_t saved = store.GetInt(lastPositionStoreID, defaultSceneID);
    room = controller->FindRoom(saved);
    if (!room) Log::Warning("Saved room " + std::to_string(saved) + " does not exist; the slime starts in room " +
                            std::to_string(defaultSceneID));
  }
  if (!room) {
    room = controller->FindRoom(defaultSceneID);
    // The fallback replaces the saved value at once. If room 7 was saved but no longer exists, 1
    // is written with the default settings, and the next load finds that instead.
    store.SetInt(lastPositionStoreID, defaultSceneID);
    if (!room) {
      Log::Warning("There is no room " + std::to_string(defaultSceneID) + " to start the slime in");
      return;
    }
  }
  // The slime moves first, so whatever the room change sets off finds it already in place.
  MoveSlime(room->PlayerSpawnPosition());
  controller->ChangeCurrentRoom(*room);
}

Room* PlayerSlimeRegistrator::RoomAt(const glm::vec3& point) const {
  // A sphere of radius 0.01 stands in for a point test. Where volumes meet, the first hit that
  // carries a Room wins.
  for (Collider* collider : engine().Physics().OverlapSphere(point, 0.01f, ~0u, true))
    if (Room* room = collider->gameObject().GetComponent<Room>()) return room;
  return nullptr;
}

void PlayerSlimeRegistrator::LoadBasePosition() {
  MoveSlime(basePosition);
  RoomsController* controller = Controller();
  Room* base = RoomAt(basePosition);
  if (!base && controller) base = controller->FindRoom(defaultSceneID);  // a base without a room volume
  // With no controller or no room found, the slime still stands on basePosition but the current
  // room stays as it was.
  if (controller && base) controller->ChangeCurrentRoom(*base);
}

}  // namespace gloop
