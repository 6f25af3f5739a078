// Makes the farm assets and the passive income components known to data files.
#pragma once

namespace gloop {

class Engine;

void RegisterIncomeTypes(Engine& engine);

}  // namespace gloop
