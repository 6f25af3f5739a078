// Registers the progression subsystem's data-asset and component types under their data names.
#pragma once

namespace gloop {

class Engine;

void RegisterProgressionTypes(Engine& engine);

}  // namespace gloop
