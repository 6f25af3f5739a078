/*
 * Makes GameManager known to the engine's component registry, so that scenes can carry it.
 */
#include "game/core/CoreTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/core/GameManager.h"

namespace gloop {

void RegisterCoreTypes(Engine& engine) {
  engine.ComponentTypes().Register<GameManager>();
}

}  // namespace gloop
