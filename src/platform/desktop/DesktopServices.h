// Gives a desktop run what the outside services need from the machine: an HTTP client for the
// reachability probe and remote configuration, and a game controller's rumble for haptic pulses.
#pragma once

namespace gloop {

class Engine;

// Call once per run, before StartAtBootScene. `rumble` false keeps pulses recorded only (headless).
void InstallDesktopServices(Engine& engine, bool rumble);

}  // namespace gloop
