/*
 * Makes the world's components known to the engine and reports the state of rooms and doors as
 * JSON. Registration has to come before any scene naming these types is built; the dump only reads
 * from the scene that is there.
 */
#include "game/world/WorldTypes.h"

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/Scene.h"
#include "engine/TypeRegistry.h"
#include "game/world/Compass.h"
#include "game/world/DefaultDoorPanel.h"
#include "game/world/Door.h"
#include "game/world/DoorPanelInitialize.h"
#include "game/world/DoorController.h"
#include "game/world/LevelUpDoorOpener.h"
#include "game/world/MapLoader.h"
#include "game/world/PaidDoor.h"
#include "game/world/PlayerSlimeRegistrator.h"
#include "game/world/RadiusSpriteController.h"
#include "game/world/Room.h"
#include "game/world/RoomsController.h"
#include "game/world/SaveAreaSetter.h"
#include "game/world/UpTheDoor.h"

namespace gloop {

// A new world component needs its own line here and its header above.
void RegisterWorldTypes(Engine& engine) {
  ComponentRegistry& types = engine.ComponentTypes();
  types.Register<Room>();
  types.Register<RoomsController>();
  types.Register<MapLoader>();
  types.Register<PlayerSlimeRegistrator>();
  types.Register<Door>();
  types.Register<DefaultDoorPanel>();
  types.Register<DoorPanelInitialize>();
  types.Register<DoorController>();
  types.Register<PaidDoor>();
  types.Register<UpTheDoor>();
  types.Register<RadiusSpriteController>();
  types.Register<LevelUpDoorOpener>();
  types.Register<Compass>();
  types.Register<SaveAreaSetter>();
}

Json DumpWorldState(Engine& engine) {
  Scene& scene = engine.GetScene();
  Json state = Json::object();
  auto* rooms = scene.FindComponent<RoomsController>(true);
  // A scene without a controller and a controller without a current room both end up as null in
  // the dump.
  Room* current = rooms ? rooms->GetCurrentRoom() : nullptr;
  state["currentRoom"] = current ? Json(current->Id) : Json(nullptr);
  // nlohmann's object keeps keys sorted, so the same world dumps the same text.
  Json doors = Json::object();
  // The value is inverted: true means open. Entries are keyed by save key, so two doors with one
  // key would show as a single entry holding the later door's state.
  for (Door* door : scene.FindComponents<Door>(true)) doors[door->StoreKey()] = !door->GetIsClosed();
  state["doors"] = doors;
  Json paid = Json::object();
  for (PaidDoor* door : scene.FindComponents<PaidDoor>(true))
    paid[door->StoreKey()] = {{"open", !door->GetIsClosed()}, {"timeLeft", door->GetRemainingTime()}};
  state["paidDoors"] = paid;
  return state;
}

}  // namespace gloop
