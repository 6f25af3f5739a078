// Registers the engine's own component types, so scene and template files can name them.
#pragma once

namespace gloop {

class ComponentRegistry;
void RegisterEngineTypes(ComponentRegistry& registry);

}  // namespace gloop
