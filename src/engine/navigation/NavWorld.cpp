/*
 * Steps the enabled agents, collecting arrivals on the way, and tells listeners about them only
 * after the pool walk has ended.
 */
#include "engine/navigation/NavWorld.h"

#include "engine/Log.h"

#include <cmath>

namespace gloop {

AgentId NavWorld::CreateAgent(const NavAgentDef& def) { return _agents.Emplace(*this, def); }

bool NavWorld::DestroyAgent(AgentId id) { return _agents.Remove(id); }

void NavWorld::Update(float dt) {
  if (_updating) {
    Log::Error("NavWorld: Update called from an Arrived listener; move agents on the next update instead");
    return;
  }
  if (!std::isfinite(dt) || dt <= 0.0f) return;
  _updating = true;
  _arrivals.clear();
  _agents.ForEach([&](AgentId id, NavAgent& agent) {
    if (!agent.enabled) return;
    agent.Step(dt);
    if (!agent._arrivalReported && agent.HasArrived()) {
      agent._arrivalReported = true;
      _arrivals.push_back(id);
    }
  });
  // _updating is still true here, so a nested Update returns early instead of clearing _arrivals
  // under this loop.
  for (AgentId id : _arrivals) Arrived.Raise(id);
  _updating = false;
}

}  // namespace gloop
