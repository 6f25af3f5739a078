// Registers the game core's component types with a run.
#pragma once

namespace gloop {

class Engine;

void RegisterCoreTypes(Engine& engine);

}  // namespace gloop
