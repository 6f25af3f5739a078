// How an object looks: which of the game's code-made shapes draws it, in which colours and size.
// The game ships no model files; a designer picks a kind and, where the kind's defaults do not fit,
// its colours and size: {"type": "Look", "fields": {"kind": "wall", "color": "#CFEFE3"}}.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace gloop {

enum class LookKind : uint8_t {
  Box,         // a plain rounded block, the fallback for a name nobody knows
  Slime,       // the player's jelly body with eyes and mouth
  Ally,        // a smaller slime in another jelly colour
  Tentacle,    // a tapered jelly tube from its object to the tentacle's follow point
  Scientist,   // pill people, one per kind
  Football,
  Guard,
  Flyer,       // round flying creature with wings
  Floor,       // tiled floor plate
  Wall,        // wall block with a lighter top cap
  Door,        // sliding door panel with a level badge
  Station,     // the base's unloading station
  Ring,        // a flat ring on the ground (the station's and the catch radius)
  Spiral,      // the dizzy spiral over a stunned creature
  Desk,        // props
  Bench,
  Flask,
  Shelf,
  Crate,
  Pipe,
  Plant,
  Screen,
  Stall,       // a vendor's stall with a sign
  Exchanger,
  Marker,      // the "!" over a quest giver, the arrow over a hunted creature
  Icon,        // a resource icon floating in the world
};

std::optional<LookKind> ParseLookKind(std::string_view name);
std::string_view LookKindName(LookKind kind);
// A kind's sizes are metres along x, y, z before the object's scale; zero parts take the size
// of the object's box collider where it has one (walls, floors, doors fit what blocks the slime).
struct LookStyle {
  glm::vec3 size{1.0f};
  glm::vec4 color{1.0f};   // main colour (body, coat, jersey, surface)
  glm::vec4 accent{1.0f};  // second colour (trousers, shorts, top cap, tile tone)
  glm::vec4 detail{1.0f};  // third colour (highlight, glasses, sign, glow)
  bool outline = true;
  bool shadow = true;
};
const LookStyle& DefaultLookStyle(LookKind kind);

// "#RRGGBB" or "#RRGGBBAA" to linear-ish 0..1 RGBA (colours stay in the sRGB the designers pick).
std::optional<glm::vec4> ParseHexColor(std::string_view text);

class Look : public Component {
  GLOOP_COMPONENT(Look)
 public:
  LookKind Kind() const { return _kind; }
  void SetKind(LookKind kind) { _kind = kind; }
  // The kind's defaults with what the designer set on top.
  glm::vec3 Size() const;
  glm::vec4 Color() const { return _color.value_or(DefaultLookStyle(_kind).color); }
  glm::vec4 Accent() const { return _accent.value_or(DefaultLookStyle(_kind).accent); }
  glm::vec4 Detail() const { return _detail.value_or(DefaultLookStyle(_kind).detail); }
  void SetColor(glm::vec4 c) { _color = c; }
  void SetAccent(glm::vec4 c) { _accent = c; }
  void SetDetail(glm::vec4 c) { _detail = c; }
  bool Outline() const { return _outline.value_or(DefaultLookStyle(_kind).outline); }
  bool Shadow() const { return _shadow.value_or(DefaultLookStyle(_kind).shadow); }
  // Moves the drawn shape off the object's origin (a sign above a stall, a badge on a door).
  glm::vec3 Offset() const { return _offset; }
  // Words drawn on the shape where the kind has room for them (a stall's sign, a door's badge).
  const std::string& Label() const { return _label; }
  void SetLabel(std::string label) { _label = std::move(label); }

  void VisitFields(FieldVisitor& v) override;

 private:
  LookKind _kind = LookKind::Box;
  glm::vec3 _size{0.0f};  // zero parts: the kind's default
  std::optional<glm::vec4> _color, _accent, _detail;
  std::optional<bool> _outline, _shadow;
  glm::vec3 _offset{0.0f};
  std::string _label;
};

}  // namespace gloop
