// What the player has reached in progression, as one JSON document for the end-of-run state dump.
#pragma once

#include "engine/Fields.h"
#include "engine/JsonFwd.h"

namespace gloop {

class Engine;

// {"evolution": {asset id: {"CurrentUpgrades", "Level"}}, "experience": {"CurrentExperience",
// "ExperienceToLvlUp", "Level"}, "properties": {Name: value}, "upgrades": {Id: level}}. Keys sorted;
// floats written as the exact value they hold, amounts as integers, so equal runs dump equal bytes.
Json DumpProgressionState(Engine& engine);

}  // namespace gloop
