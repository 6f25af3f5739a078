/*
 * Converts one unsigned 64-bit amount to and from a fixed 59-byte stream. The bytes that never
 * vary are laid out once, at compile time, in kTemplate. Writing copies that template and fills in
 * the eight value bytes; reading checks the bytes around the value, partly against the same
 * template, before it decodes them. The offsets below must therefore agree with the order in which
 * MakeTemplate appends.
 */
#include "game/persistence/BoxedUInt64Stream.h"

#include <cstring>

namespace gloop {
namespace {

// Record kinds and codes of the format that this one graph uses.
constexpr uint8_t kSerializedStreamHeader = 0x00;
constexpr uint8_t kSystemClassWithMembersAndTypes = 0x04;
constexpr uint8_t kMessageEnd = 0x0B;
constexpr uint8_t kBinaryTypePrimitive = 0x00;
constexpr uint8_t kPrimitiveUInt64 = 0x10;
constexpr std::string_view kClassName = "System.UInt64";
constexpr std::string_view kMemberName = "m_value";

// Byte offsets inside the 59-byte stream.
constexpr size_t kHeaderEnd = 17;  // record type, root id, header id, major, minor version
// Each offset is the previous one plus that field's size: 17 + 1 = 18, + 4 = 22, + 14 = 36, + 4 =
// 40, + 8 = 48, and so on to the end byte at 58, which makes 59 bytes.
constexpr size_t kClassRecord = 17;      // record type
constexpr size_t kObjectId = 18;         // int32
constexpr size_t kClassNameAt = 22;      // length byte + 13 characters
constexpr size_t kMemberCount = 36;      // int32
constexpr size_t kMemberNameAt = 40;     // length byte + 7 characters
constexpr size_t kBinaryType = 48;
constexpr size_t kPrimitiveType = 49;
constexpr size_t kValue = 50;            // 8 bytes
constexpr size_t kEnd = 58;

int32_t GetInt32(const uint8_t* p) {
  uint32_t u = 0;
  // Assembled little-endian in an unsigned value, so the top byte never shifts into a sign bit; FF
  // FF FF FF comes out as -1.
  for (int i = 0; i < 4; ++i) u |= uint32_t(p[i]) << (8 * i);
  return int32_t(u);
}

constexpr BoxedUInt64Stream MakeTemplate() {
  BoxedUInt64Stream s{};
  size_t i = 0;
  s[i++] = kSerializedStreamHeader;
  // root id 1, header id -1, version 1.0
  const uint8_t header[16] = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
  for (uint8_t b : header) s[i++] = b;
  s[i++] = kSystemClassWithMembersAndTypes;
  const uint8_t objectId[4] = {1, 0, 0, 0};
  for (uint8_t b : objectId) s[i++] = b;
  s[i++] = uint8_t(kClassName.size());
  for (char c : kClassName) s[i++] = uint8_t(c);
  const uint8_t memberCount[4] = {1, 0, 0, 0};
  for (uint8_t b : memberCount) s[i++] = b;
  s[i++] = uint8_t(kMemberName.size());
  for (char c : kMemberName) s[i++] = uint8_t(c);
  s[i++] = kBinaryTypePrimitive;
  s[i++] = kPrimitiveUInt64;
  // Skipped rather than written: `s{}` already zeroed these bytes, so the template holds the
  // amount 0.
  i += 8;  // the value
  s[i++] = kMessageEnd;
  return s;
}

constexpr BoxedUInt64Stream kTemplate = MakeTemplate();
// Stops the build if the appended fields drift away from the offsets.
static_assert(kTemplate[kEnd] == kMessageEnd && kTemplate[kPrimitiveType] == kPrimitiveUInt64);

// Compares the half-open range [from, to), so `to` is the offset of the next field.
bool Same(const uint8_t* bytes, size_t from, size_t to) {
  return std::memcmp(bytes + from, kTemplate.data() + from, to - from) == 0;
}

}  // namespace

BoxedUInt64Stream WriteBoxedUInt64(uint64_t value) {
  BoxedUInt64Stream s = kTemplate;
  // Lowest byte first: 258 (0x0102) puts 02 at byte 50, 01 at byte 51 and 0 in the other six.
  for (int i = 0; i < 8; ++i) s[kValue + size_t(i)] = uint8_t(value >> (8 * i));
  return s;
}

std::optional<uint64_t> ReadBoxedUInt64(std::string_view bytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<uint64_t> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Has to stay first: the reads below use fixed offsets without further bounds checks.
  if (bytes.size() != kBoxedUInt64StreamSize)
    return fail(std::to_string(bytes.size()) + " bytes where a saved amount has " +
                std::to_string(kBoxedUInt64StreamSize));
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  if (b[0] != kSerializedStreamHeader) return fail("the stream does not start with a header record");
  if (GetInt32(b + 1) != 1 || GetInt32(b + 5) != -1) return fail("the header names another root object");
  if (GetInt32(b + 9) != 1 || GetInt32(b + 13) != 0) return fail("unknown format version");
  static_assert(kHeaderEnd == kClassRecord);
  if (b[kClassRecord] != kSystemClassWithMembersAndTypes) return fail("the object is not a system class record");
  if (GetInt32(b + kObjectId) != 1) return fail("the object id is not the root id");
  // The range covers the length byte as well as the characters, 14 bytes from 22 to 35, so a wrong
  // length is refused too.
  if (!Same(b, kClassNameAt, kMemberCount)) return fail("the object is not a System.UInt64");
  if (GetInt32(b + kMemberCount) != 1) return fail("the object does not have exactly one member");
  if (!Same(b, kMemberNameAt, kBinaryType)) return fail("the member is not m_value");
  if (b[kBinaryType] != kBinaryTypePrimitive || b[kPrimitiveType] != kPrimitiveUInt64)
    return fail("the member is not a primitive UInt64");
  if (b[kEnd] != kMessageEnd) return fail("the stream does not end after the value");
  uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= uint64_t(b[kValue + size_t(i)]) << (8 * i);
  return value;
}

}  // namespace gloop
