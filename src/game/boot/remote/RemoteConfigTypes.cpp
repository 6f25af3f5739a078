/*
 * Makes the remote configuration's boot-step component known to the engine's component type
 * registry.
 */
#include "game/boot/remote/RemoteConfigTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/boot/remote/RemoteConfigLoader.h"

namespace gloop {

void RegisterRemoteConfigTypes(Engine& engine) { engine.ComponentTypes().Register<RemoteConfigLoader>(); }

}  // namespace gloop
