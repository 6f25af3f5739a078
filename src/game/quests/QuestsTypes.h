// Registers the quest and tutorial asset and component types and the quest-holder hook.
#pragma once

namespace gloop {

class Engine;

// Call once per run, before the game scene loads: the game registry then starts the scene's quest
// holder through its InitQuestHolder hook.
void RegisterQuestsTypes(Engine& engine);

}  // namespace gloop
