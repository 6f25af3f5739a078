/*
 * Adds the two spawner components and the zone timer to the engine's component registry; another
 * component type of this subsystem needs its own line here.
 */
#include "game/spawning/SpawningTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/spawning/AISpawnerInRoom.h"
#include "game/spawning/AISpawnerInZone.h"
#include "game/spawning/SpawnZoneUITimerHandler.h"

namespace gloop {

void RegisterSpawningTypes(Engine& engine) {
  ComponentRegistry& components = engine.ComponentTypes();
  components.Register<AISpawnerInZone>();
  components.Register<AISpawnerInRoom>();
  components.Register<SpawnZoneUITimerHandler>();
}

}  // namespace gloop
