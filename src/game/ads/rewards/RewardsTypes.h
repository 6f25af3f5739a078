// Registers the timed advert reward's components with a run.
#pragma once

namespace gloop {

class Engine;

// Call once per run, with the other subsystems' registrations.
void RegisterRewardsTypes(Engine& engine);

}  // namespace gloop
