// Registers the spawning subsystem's component types under their data names.
#pragma once

namespace gloop {

class Engine;

void RegisterSpawningTypes(Engine& engine);

}  // namespace gloop
