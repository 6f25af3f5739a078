// Everything the game adds to a run: its component and data-asset types and its registry hooks.
#pragma once

#include "engine/Fields.h"
#include "engine/JsonFwd.h"

namespace gloop {

class Engine;

// Call once per run, before anything touches the game registry.
void RegisterGameTypes(Engine& engine);

// What the player owns, as one JSON document with sorted keys and exact numbers, so two runs with
// the same seed and input give byte-identical text.
Json DumpGameState(Engine& engine);

}  // namespace gloop
