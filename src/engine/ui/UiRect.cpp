/*
 * Takes the larger minimum and the smaller maximum; spans 0 to 10 and 20 to 30 give -10, raised to
 * size 0.
 */
#include "engine/ui/UiRect.h"

#include <glm/common.hpp>

namespace gloop {

UiRect UiRect::Intersect(const UiRect& a, const UiRect& b) {
  glm::vec2 lo = glm::max(a.min, b.min);
  glm::vec2 hi = glm::min(a.Max(), b.Max());
  return UiRect{lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

}  // namespace gloop
