// Registers the boot scene's component types with a run.
#pragma once

namespace gloop {

class Engine;

void RegisterBootTypes(Engine& engine);

}  // namespace gloop
