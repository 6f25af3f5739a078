// Registers the player's resources with a run: the inventory and the cargo the game registry holds,
// and the components that show and spend them.
#pragma once

namespace gloop {

class Engine;

// Call before anything touches the game registry, so its inventory and cargo exist.
void RegisterResourcesTypes(Engine& engine);

}  // namespace gloop
