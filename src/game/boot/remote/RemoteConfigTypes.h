// Registers the remote configuration's boot step with the engine.
#pragma once

namespace gloop {

class Engine;

void RegisterRemoteConfigTypes(Engine& engine);

}  // namespace gloop
