// The saved amount's file format: a binary serialisation stream (MS-NRBF) holding one boxed UInt64.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gloop {

// Every stream has this length whatever the value, so rewriting from byte 0 leaves nothing stale.
inline constexpr size_t kBoxedUInt64StreamSize = 59;

using BoxedUInt64Stream = std::array<uint8_t, kBoxedUInt64StreamSize>;

// Header record, the system class record of "System.UInt64" with its one member "m_value" of
// primitive type UInt64, the value little-endian, and the message end, exactly as the standard
// serialiser lays out this graph.
BoxedUInt64Stream WriteBoxedUInt64(uint64_t value);

// Accepts exactly that graph and nothing else: any other length, record, name, count or type is
// refused, with what was wrong in `error`.
std::optional<uint64_t> ReadBoxedUInt64(std::string_view bytes, std::string* error);

}  // namespace gloop
