// Registers the HUD, enemy panel and window types, and the scene start's window set-up.
#pragma once

namespace gloop {

class Engine;

void RegisterUiTypes(Engine& engine);

}  // namespace gloop
