// Registers the allies' and stations' component types with a run.
#pragma once

namespace gloop {

class Engine;

void RegisterAlliesTypes(Engine& engine);

}  // namespace gloop
