// Registers the simple tutorial's component with a run.
#pragma once

namespace gloop {

class Engine;

// Call once per run, with the other subsystems' registrations.
void RegisterTutorialTypes(Engine& engine);

}  // namespace gloop
