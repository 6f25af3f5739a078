// Where progression finds the run's long-lived objects; the one place that knows the registry.
#pragma once

namespace gloop {

class Engine;
class InventoryData;
class PlayerExperience;

InventoryData& PlayerInventory(Engine& engine);
// The run's experience system; made on first use.
PlayerExperience& ExperienceSystem(Engine& engine);
// Null when nothing has made it yet (the dump does not create one).
PlayerExperience* FindExperienceSystem(Engine& engine);

}  // namespace gloop
