// An axis-aligned rectangle in pixels: where a UI element sits on its canvas (origin bottom-left).
#pragma once

#include <glm/vec2.hpp>

namespace gloop {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  float Width() const { return size.x; }
  float Height() const { return size.y; }
  // Edges count as inside, so a tap on the border between two buttons still lands on one of them.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  // The rectangle of a size centred on a point.
  static UiRect Around(glm::vec2 center, glm::vec2 size) { return UiRect{center - size * 0.5f, size}; }
  // Empty (zero size) when the two do not overlap.
  static UiRect Intersect(const UiRect& a, const UiRect& b);
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace gloop
