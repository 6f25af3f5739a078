// Authored documents name fields by hand, so a misspelt name would otherwise be dropped without a
// word: this tells which names a document holds that the visited type does not list.
#pragma once

#include <string>

#include "engine/Fields.h"
#include "engine/JsonFwd.h"

namespace gloop {

// Warns, naming `owner` and the field, for every name in `authored` that `listed` (the same type's
// fields as dumped) lacks; nested objects are compared too. Returns the number of names warned about.
int WarnUnknownFields(const Json& authored, const Json& listed, const std::string& owner);

}  // namespace gloop
