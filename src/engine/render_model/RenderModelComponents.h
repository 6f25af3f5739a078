// Makes the animation, look, material, particle and effect component types known to data files by name.
#pragma once

namespace gloop {

class ComponentRegistry;

void RegisterRenderModelComponents(ComponentRegistry& registry);

}  // namespace gloop
