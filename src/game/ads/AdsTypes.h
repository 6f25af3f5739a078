// Registers the ads subsystem with a run: side events, the notification controller's registry hooks
// and the analytics forwarding.
#pragma once

namespace gloop {

class Engine;

// Call once per run, before anything touches the game registry.
void RegisterAdsTypes(Engine& engine);

}  // namespace gloop
