// Owns the agents walking one navigation grid and moves them every update.
#pragma once

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavQuery.h"

#include <vector>

namespace gloop {

class NavGrid;

// Agents keep a pointer back to their world, so the world stays where it was made.
class NavWorld {
 public:
  explicit NavWorld(const NavGrid& grid) : _grid(&grid), _query(grid) {}
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  AgentId CreateAgent(const NavAgentDef& def = {});
  bool DestroyAgent(AgentId id);
  NavAgent* GetAgent(AgentId id) { return _agents.Get(id); }
  const NavAgent* GetAgent(AgentId id) const { return _agents.Get(id); }
  size_t AgentCount() const { return _agents.Count(); }

  // Moves every enabled agent in creation-slot order, then raises Arrived for those that got
  // there this update, so a subscriber may create, destroy and redirect agents safely. Calling
  // Update from such a subscriber is refused.
  void Update(float dt);

  const NavGrid& Grid() const { return *_grid; }
  NavQuery& Query() { return _query; }

  // Once per destination, when the agent first counts as arrived.
  Event<AgentId> Arrived;

 private:
  const NavGrid* _grid;
  NavQuery _query;
  HandlePool<NavAgent, AgentId> _agents;
  std::vector<AgentId> _arrivals;
  bool _updating = false;
};

}  // namespace gloop
