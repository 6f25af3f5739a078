// The run's save data: the save folder's files, and the cargo and the inventory read from them.
#pragma once

#include <string>

namespace gloop {

class Engine;

// The boot scene's save-data sequence: open the save files, load the cargo and its lines, load the
// inventory and its icons. False with the reason (a damaged file named) when any of it fails; nothing
// is written then.
bool LoadSaveData(Engine& engine, std::string* error);
// When the application quits: closes every save file, once.
void CloseSaveData(Engine& engine);

}  // namespace gloop
