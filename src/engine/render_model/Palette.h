// The game's colours by name: the art direction's #RRGGBB values as the looks' defaults, the
// world's signs and the interface all use them, so the slime's green is one green everywhere.
#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

namespace gloop {

// A #RRGGBB colour written as 0xRRGGBB, with its opacity.
constexpr glm::vec4 Hex(uint32_t rgb, float a = 1.0f) {
  return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, a};
}

// The same colour at another opacity.
constexpr glm::vec4 WithAlpha(glm::vec4 c, float a) { return {c.x, c.y, c.z, a}; }

// The same colour in shade: each channel times k (below 1 darker), the opacity kept.
constexpr glm::vec4 Darker(glm::vec4 c, float k) { return {c.x * k, c.y * k, c.z * k, c.w}; }

namespace palette {
inline constexpr glm::vec4 kInk = Hex(0x2B2B3A);    // dark text, sticker edges, the world's sign letters
inline constexpr glm::vec4 kCream = Hex(0xFFF8EC);  // panels and windows
inline constexpr glm::vec4 kWhite = Hex(0xFFFFFF);
inline constexpr glm::vec4 kGold = Hex(0xFFD23F);
inline constexpr glm::vec4 kSlime = Hex(0x7BE35A);       // the jelly's body
inline constexpr glm::vec4 kSlimeDeep = Hex(0x3FA63A);   // its deep tone
inline constexpr glm::vec4 kSlimeLight = Hex(0xD9FFB8);  // its highlight
inline constexpr glm::vec4 kButton = Hex(0x4CC76A);      // a button left at plain white
inline constexpr glm::vec4 kDisabled = Hex(0xB9BCC4);    // a button that cannot be pressed
}  // namespace palette

}  // namespace gloop
