// Registers the progression subsystem's data-asset and component types under their data names, and
// plugs the experience system into the game registry (made at class initialisation, wired and
// started when GameManager is created). Call before the run first touches the registry.
#pragma once

namespace gloop {

class Engine;
class PropertyChild;

void RegisterProgressionTypes(Engine& engine);

// The first upgrade line of the "Player" assets, in load order, whose Id is "LevelUpgrade"; null when
// there is none.
PropertyChild* FindLevelUpgradeLine(Engine& engine);

}  // namespace gloop
