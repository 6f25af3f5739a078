/*
 * Enters the tentacle and both tentacle controllers in the component registry of the engine passed
 * in, so another engine needs a call of its own.
 */
#include "game/player/tentacles/TentaclesTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/player/tentacles/AITentacleController.h"
#include "game/player/tentacles/PlayerTentacleController.h"
#include "game/player/tentacles/SlimeTentacleIK.h"

namespace gloop {

void RegisterTentaclesTypes(Engine& engine) {
  ComponentRegistry& types = engine.ComponentTypes();
  types.Register<SlimeTentacleIK>();
  types.Register<PlayerTentacleController>();
  types.Register<AITentacleController>();
}

}  // namespace gloop
