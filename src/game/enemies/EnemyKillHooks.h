// What a kill by the slime sets off in subsystems built elsewhere; the integrator plugs them in per
// run (engine.Service<EnemyKillHooks>()). An empty hook is a step skipped.
#pragma once

#include <functional>

namespace gloop {

struct EnemyKillHooks {
  // HapticHandler.OnEnemyDie: one emphasis pulse (amplitude 0.35, frequency 0.5) while vibration is on.
  std::function<void()> OnEnemyDie;
};

}  // namespace gloop
