// Makes the UI component types known to scene and template files by their registered names.
#pragma once

namespace gloop {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace gloop
