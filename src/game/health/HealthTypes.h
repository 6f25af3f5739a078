// Registers the health subsystem's component types under their data names.
#pragma once

namespace gloop {

class Engine;

void RegisterHealthTypes(Engine& engine);

}  // namespace gloop
