// What the player owns in resources, as one JSON document for comparing runs byte for byte.
#pragma once

#include "engine/Fields.h"
#include "engine/JsonFwd.h"

namespace gloop {

class Engine;

// {"cargo": {name: amount...}, "cargoLoad": n, "inventory": {name: amount...}}: every resource by its
// name, amounts as exact integers, keys sorted, so the same input gives the same text.
Json DumpEconomyState(Engine& engine);

}  // namespace gloop
