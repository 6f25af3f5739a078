// Registers the enemies subsystem's component and data-asset types under their data names.
#pragma once

namespace gloop {

class Engine;

void RegisterEnemiesTypes(Engine& engine);

}  // namespace gloop
