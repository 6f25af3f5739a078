// Field helpers the UI components share when they list their authored fields.
#pragma once

#include <string_view>
#include <type_traits>

#include "engine/Fields.h"

namespace gloop::detail {

// Reads an enum and refuses numbers past its last named value, keeping the last good one.
template <class E>
void VisitEnum(FieldVisitor& v, std::string_view name, E& value, E last) {
  using U = std::underlying_type_t<E>;
  E lastGood = value;
  v(name, value);
  if (U(value) > U(last)) {
    v.Fail(name, "not one of the known values");
    value = lastGood;
  }
}

}  // namespace gloop::detail
