// What unloading at the station sets off in subsystems built elsewhere; the integrator plugs them in
// per run (engine.Service<AlliesHooks>()). An empty hook is a step skipped.
#pragma once

#include <functional>

namespace gloop {

struct AlliesHooks {
  // HapticHandler.OnResourcesAnimation: the enemy-death emphasis pulse, while vibration is on.
  std::function<void()> OnResourcesAnimation;
  // GlobalPushEvent.SendFirstTimeHandedCurrency: the analytics event of the first unload ever.
  std::function<void()> SendFirstTimeHandedCurrency;
};

}  // namespace gloop
