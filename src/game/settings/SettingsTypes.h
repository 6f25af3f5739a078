// Makes the settings, localisation and interface-sound types known to scene and template files.
#pragma once

namespace gloop {

class Engine;

void RegisterSettingsTypes(Engine& engine);

}  // namespace gloop
