// Where allies find the slime, its cargo and the current room of this run.
#pragma once

#include <glm/vec3.hpp>

namespace gloop {

class Cargo;
class Engine;
class GameObject;
class Room;
class RoomsController;
class SlimePlayerController;

namespace AllyWorld {

// The registry's entries first; the scene's only room controller when the registry has none (scenes
// built without the game manager).
RoomsController* Rooms(Engine& engine);
Room* CurrentRoom(Engine& engine);
// The current room's courier point; null when there is no current room or it has no point.
GameObject* CourierSpawnPoint(Engine& engine);
SlimePlayerController* Slime(Engine& engine);
GameObject* SlimeObject(Engine& engine);
Cargo& PlayerCargo(Engine& engine);

}  // namespace AllyWorld
}  // namespace gloop
