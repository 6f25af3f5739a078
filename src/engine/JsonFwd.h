// The document type by name only, for headers that pass documents along without reading them.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace gloop {

using Json = nlohmann::json;

}  // namespace gloop
