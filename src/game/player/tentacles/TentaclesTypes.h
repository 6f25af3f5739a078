// Registers the tentacle components with a run.
#pragma once

namespace gloop {

class Engine;

// SlimeTentacleIK, PlayerTentacleController and AITentacleController.
void RegisterTentaclesTypes(Engine& engine);

}  // namespace gloop
