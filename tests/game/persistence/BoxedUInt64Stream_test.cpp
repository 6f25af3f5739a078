/*
 * Pins the byte layout in which a single uint64_t is stored. Writing is compared with fixed hex
 * vectors, and the same bytes are read back to the original value. Reading is then tried on
 * altered copies of a good stream, each of which must be refused with an error that names the part
 * at fault.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/persistence/BoxedUInt64Stream.h"

namespace gloop {
namespace {

std::string Hex(const BoxedUInt64Stream& s) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (uint8_t b : s) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// The length is passed explicitly because the stream contains zero bytes, which would end a C
// string early.
std::string Bytes(const BoxedUInt64Stream& s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size()); }

// Everything before the value, then the value's 8 bytes, then the message end.
constexpr const char* kPrefix =
    "0001000000FFFFFFFF01000000000000000401000000"
    "0D53797374656D2E55496E74363401000000076D5F76616C75650010";

TEST(BoxedUInt64StreamTest, VectorsMatchTheStandardSerialiser) {
  struct Case {
    uint64_t value;
    const char* valueHex;
  };
  // The value is stored with its lowest byte first: 12345 is 0x3039, so its bytes begin 39 30.
  const Case cases[] = {
      {0, "0000000000000000"},
      {1, "0100000000000000"},
      {12345, "3930000000000000"},
      {UINT64_MAX, "FFFFFFFFFFFFFFFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    BoxedUInt64Stream stream = WriteBoxedUInt64(c.value);
    EXPECT_EQ(Hex(stream), std::string(kPrefix) + c.valueHex + "0B");
    std::string error;
    EXPECT_EQ(ReadBoxedUInt64(Bytes(stream), &error), c.value) << error;
  }
}

TEST(BoxedUInt64StreamTest, RefusesEveryOtherGraph) {
  std::string good = Bytes(WriteBoxedUInt64(77));
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  auto patched = [&](size_t at, char byte) {
    std::string s = good;
    s[at] = byte;
    return s;
  };
  // A good stream is 59 bytes, so 58 and 60 fail on length. The patched cases keep the length and
  // change one byte, which leaves a single reason for refusal.
  const Case cases[] = {
      {"empty", "", "0 bytes"},
      {"short", good.substr(0, 58), "58 bytes"},
      {"trailing bytes", good + '\0', "60 bytes"},
      {"not a header", patched(0, 0x01), "header record"},
      {"other root", patched(1, 0x02), "root object"},
      {"other version", patched(9, 0x02), "version"},
      {"wrong record", patched(17, 0x05), "system class record"},
      {"other object id", patched(18, 0x02), "object id"},
      {"other class", patched(35, '2'), "System.UInt64"},  // System.UInt62
      {"two members", patched(36, 0x02), "exactly one member"},
      {"other member", patched(47, 'X'), "m_value"},
      {"not primitive", patched(48, 0x01), "primitive UInt64"},
      {"other primitive", patched(49, 0x0E), "primitive UInt64"},  // Int64
      {"no end", patched(58, 0x0A), "end after the value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(ReadBoxedUInt64(c.bytes, &error).has_value());
    // Matching the message shows that the intended check refused the stream, not an earlier one.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace gloop
