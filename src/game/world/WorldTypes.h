// Registers the world's component types (rooms, doors, markers) under their data names.
#pragma once

#include "engine/Fields.h"
#include "engine/JsonFwd.h"

namespace gloop {

class Engine;

void RegisterWorldTypes(Engine& engine);

// {"currentRoom": Id or null, "doors": {key: open}, "paidDoors": {key: {"open", "timeLeft"}}}, keys
// sorted, for the end-of-run state dump.
Json DumpWorldState(Engine& engine);

}  // namespace gloop
