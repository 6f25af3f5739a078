/*
 * Adds Tutorial to the engine's component type registry, the one type registered here.
 */
#include "game/quests/tutorial/TutorialTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/quests/tutorial/Tutorial.h"

namespace gloop {

void RegisterTutorialTypes(Engine& engine) { engine.ComponentTypes().Register<Tutorial>(); }

}  // namespace gloop
