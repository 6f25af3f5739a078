/*
 * Resolves how an object is drawn from a table of per-kind defaults and the overrides held by each
 * component. Kind names and hex colours are parsed here, and the same field visit both loads and
 * dumps them. Overrides stay separate from the defaults, so changing the kind changes every part
 * that was not set explicitly. Lookups by kind index the table directly, which ties its order to
 * the LookKind enum.
 */
#include "engine/render_model/Look.h"

#include <array>
#include <cstdio>
#include <string>

#include <glm/common.hpp>

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/render_model/Palette.h"

namespace gloop {

namespace {

// `name` is the spelling used in documents; it views a string literal, so it needs no owner.
struct KindEntry {
  LookKind kind;
  std::string_view name;
  LookStyle style;
};

// The kinds' defaults: the looks of the art direction, so most objects need nothing but a kind.
const std::array<KindEntry, 26>& Kinds() {
  // Built on the first call and shared afterwards. Row order must match LookKind, because
  // LookKindName and DefaultLookStyle use the enum value as the index: Slime is 1 and so must be
  // the second row. A new kind needs its row at the same position and a larger array size.
  static const std::array<KindEntry, 26> kinds = {{
      {LookKind::Box, "box", {{1, 1, 1}, Hex(0xD9D4CC), Hex(0xB8B2A8), Hex(0xFFFFFF), true, true}},
      {LookKind::Slime, "slime", {{1.2f, 1.0f, 1.2f}, palette::kSlime, palette::kSlimeDeep, palette::kSlimeLight, true, true}},
      {LookKind::Ally, "ally", {{0.8f, 0.7f, 0.8f}, Hex(0xFFB347), Hex(0xD9822B), Hex(0xFFE4BF), true, true}},
      {LookKind::Tentacle, "tentacle", {{0.22f, 0.22f, 0.22f}, palette::kSlime, palette::kSlimeDeep, palette::kSlimeLight, true, false}},
      {LookKind::Scientist, "scientist", {{0.8f, 1.8f, 0.8f}, Hex(0xF4F6F8), Hex(0x8FB8E8), Hex(0x3A3F4A), true, true}},
      {LookKind::Football, "football", {{0.9f, 1.9f, 0.9f}, Hex(0xE2483D), Hex(0xFFFFFF), palette::kInk, true, true}},
      {LookKind::Guard, "guard", {{0.9f, 1.9f, 0.9f}, Hex(0x2E3E6B), Hex(0x1F2A4A), Hex(0x4A3A2A), true, true}},
      {LookKind::Flyer, "flyer", {{0.9f, 0.9f, 0.9f}, Hex(0x9B6BE0), Hex(0xC9A8F5), Hex(0xFFFFFF), true, true}},
      {LookKind::Floor, "floor", {{0, 0.1f, 0}, Hex(0xCFEFE3), Hex(0xC2E6D7), Hex(0xFFFFFF), false, false}},
      {LookKind::Wall, "wall", {{0, 0.8f, 0}, Hex(0xA9C7BD), Hex(0xE8F5F0), Hex(0xFFFFFF), false, false}},
      {LookKind::Door, "door", {{0, 1.6f, 0}, Hex(0xF2B84B), Hex(0x8A6A2E), palette::kCream, true, false}},
      {LookKind::Station, "station", {{2.2f, 1.2f, 2.2f}, Hex(0x5AC8FA), Hex(0xE8F1F8), Hex(0xFFE066), true, true}},
      {LookKind::Ring, "ring", {{10.0f, 0.05f, 10.0f}, Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0xFFFFFF), false, false}},
      {LookKind::Spiral, "spiral", {{0.6f, 0.6f, 0.6f}, Hex(0xFFE066), Hex(0xFFFFFF), Hex(0xFFFFFF), false, false}},
      {LookKind::Desk, "desk", {{1.8f, 0.8f, 0.9f}, Hex(0xE0C9A6), Hex(0x9C8468), Hex(0x5A6B7A), true, true}},
      {LookKind::Bench, "bench", {{2.4f, 0.9f, 0.9f}, Hex(0xEEF2F5), Hex(0x6F8FAF), Hex(0x5CD6E8), true, true}},
      {LookKind::Flask, "flask", {{0.3f, 0.5f, 0.3f}, Hex(0xDDF6FF), Hex(0x5CD6E8), Hex(0xFFFFFF), true, true}},
      {LookKind::Shelf, "shelf", {{1.6f, 1.8f, 0.5f}, Hex(0xC9A27A), Hex(0x8A6A4A), Hex(0xF59AC2), true, true}},
      {LookKind::Crate, "crate", {{1.0f, 1.0f, 1.0f}, Hex(0xE0B070), Hex(0xA87A40), Hex(0xFFFFFF), true, true}},
      {LookKind::Pipe, "pipe", {{0.3f, 3.0f, 0.3f}, Hex(0x9AA8B8), Hex(0x6B7888), Hex(0xFFFFFF), true, false}},
      {LookKind::Plant, "plant", {{0.7f, 1.1f, 0.7f}, Hex(0x4FBF6A), Hex(0xC9825A), Hex(0x2E8A4A), true, true}},
      {LookKind::Screen, "screen", {{1.2f, 0.8f, 0.15f}, Hex(0x3A4050), Hex(0x5CD6E8), Hex(0xFFFFFF), true, true}},
      {LookKind::Stall, "stall", {{2.4f, 1.6f, 1.4f}, Hex(0xF27A5E), palette::kCream, Hex(0xFFE066), true, true}},
      {LookKind::Exchanger, "exchanger", {{1.6f, 1.6f, 1.6f}, Hex(0xA77BF3), Hex(0xE8DEFF), Hex(0x5CD6E8), true, true}},
      {LookKind::Marker, "marker", {{0.5f, 0.8f, 0.5f}, palette::kGold, Hex(0xFFFFFF), Hex(0xFFFFFF), true, false}},
      {LookKind::Icon, "icon", {{0.6f, 0.6f, 0.6f}, Hex(0xF59AC2), Hex(0xFFFFFF), Hex(0xFFFFFF), false, false}},
  }};
  return kinds;
}

// Returns -1 for a character that is not a hex digit, which ParseHexColor tests before combining
// the pair.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A colour field: absent keeps the kind's default; a bad one is reported and also keeps it.
void VisitColor(FieldVisitor& v, std::string_view name, std::optional<glm::vec4>& value) {
  // Stays empty when loading a document without this field, which is how absence is recognised
  // below.
  std::string text;
  if (v.Dumping()) {
    // An unset colour is left out of the dump, so loading it again still follows the kind's
    // default.
    if (!value) return;
    // Exactly enough for '#', eight digits and the terminating zero.
    char buffer[10];
    // Clamping keeps each channel to two digits, and adding 0.5 rounds to nearest: 0.5 gives
    // 128.0, written as 80. A channel parsed from a byte therefore dumps as the same byte.
    auto byte = [](float f) { return unsigned(glm::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(value->x), byte(value->y), byte(value->z), byte(value->w));
    text = buffer;
    v(name, text);
    return;
  }
  v(name, text);
  if (text.empty()) return;
  if (auto parsed = ParseHexColor(text))
    value = parsed;
  else
    v.Fail(name, "expected a colour like \"#7BE35A\"");
}

void VisitFlag(FieldVisitor& v, std::string_view name, std::optional<bool>& value) {
  if (v.Dumping()) {
    if (value) v(name, *value);
    return;
  }
  bool flag = value.value_or(false);
  bool before = flag;
  v(name, flag);
  // Only a field that is present counts; reading it twice the same way tells absence from false.
  bool probe = !before;
  // The two reads start from opposite values. If the field is absent they stay different and
  // `value` is left alone; if it holds false, both become false and the override is set, even
  // though false was also the starting value.
  v(name, probe);
  if (probe == flag) value = flag;
}

}  // namespace

std::optional<LookKind> ParseLookKind(std::string_view name) {
  for (const KindEntry& e : Kinds())
    if (e.name == name) return e.kind;
  return std::nullopt;
}

// `kind` must be one of the enumerators, since the index is not range checked.
std::string_view LookKindName(LookKind kind) { return Kinds()[size_t(kind)].name; }

// The reference points into the static table, so it stays valid for the rest of the program.
const LookStyle& DefaultLookStyle(LookKind kind) { return Kinds()[size_t(kind)].style; }

std::optional<glm::vec4> ParseHexColor(std::string_view text) {
  // The empty test comes first because text[0] is read next. Only six or eight digits after '#'
  // pass, so the loop below always finds complete pairs.
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  // Alpha starts at 1, so a colour without an alpha pair is opaque.
  glm::vec4 out{1.0f};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    // Pair i starts at character 1 + 2i. In "#7BE35A" the first pair is 7 and 11, giving 7 * 16 +
    // 11 = 123 and a red of 123 / 255, about 0.48.
    int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[int(i)] = float(hi * 16 + lo) / 255.0f;
  }
  return out;
}

// Each axis is chosen separately, and only a positive override counts. A wall with `_size` {4, 0,
// 0} gives {4, 0.8, 0}: the height comes from the kind, and the last zero remains for the caller
// to resolve.
glm::vec3 Look::Size() const {
  glm::vec3 base = DefaultLookStyle(_kind).size;
  for (int i = 0; i < 3; ++i)
    if (_size[i] > 0.0f) base[i] = _size[i];
  return base;
}

void Look::VisitFields(FieldVisitor& v) {
  // Starts from the current kind's name, so a document without this field parses back to the same
  // kind.
  std::string kind(LookKindName(_kind));
  v("kind", kind);
  if (v.Loading()) {
    if (auto parsed = ParseLookKind(kind))
      _kind = *parsed;
    else
      v.Fail("kind", "unknown look kind \"" + kind + "\", drawn as a box");
  }
  // The raw override is visited rather than the result of Size(), so zero parts stay zero in a
  // dump and keep following the kind.
  v("size", _size);
  VisitColor(v, "color", _color);
  VisitColor(v, "accent", _accent);
  VisitColor(v, "detail", _detail);
  VisitFlag(v, "outline", _outline);
  VisitFlag(v, "shadow", _shadow);
  v("offset", _offset);
  v("label", _label);
}

}  // namespace gloop
