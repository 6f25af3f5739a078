// Registers the procedural animation and decoration types under their data names.
#pragma once

namespace gloop {

class Engine;

void RegisterProceduralTypes(Engine& engine);

}  // namespace gloop
