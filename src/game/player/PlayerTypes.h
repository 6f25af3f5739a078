// Registers the slime's component types under their data names.
#pragma once

#include "engine/Fields.h"
#include "engine/JsonFwd.h"

namespace gloop {

class Engine;

void RegisterPlayerTypes(Engine& engine);

// {"alive", "health", "maxHealth", "position": [x, y, z]} of the scene's slime, or null without one.
Json DumpPlayerState(Engine& engine);

}  // namespace gloop
