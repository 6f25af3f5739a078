/*
 * Guards the size and safe area of a canvas and tells listeners when the usable area may have
 * changed. Both setters keep the old value when given one that is not finite, and stay silent when
 * nothing changes. The safe area is stored as given and cut to the canvas only when read, so it
 * adapts to later size changes.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace gloop {

void Canvas::SetSize(glm::vec2 size) {
  if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f)) {
    Log::Warning("Canvas '" + gameObject().Path() + "': ignored a size that is not positive and finite");
    return;
  }
  if (size == _size) return;
  _size = size;
  SafeAreaChanged.Raise();  // a clamped safe area may have moved with the canvas edge
}

UiRect Canvas::SafeArea() const {
  UiRect whole = PixelRect();
  // Written as a negated test so that a width or height that is not a number also counts as unset.
  if (!(_safeArea.z > 0.0f && _safeArea.w > 0.0f)) return whole;
  return UiRect::Intersect(whole, UiRect{{_safeArea.x, _safeArea.y}, {_safeArea.z, _safeArea.w}});
}

void Canvas::SetSafeArea(const UiRect& area) {
  glm::vec4 next{area.min, area.size};
  if (!(std::isfinite(next.x) && std::isfinite(next.y) && std::isfinite(next.z) && std::isfinite(next.w))) {
    Log::Warning("Canvas '" + gameObject().Path() + "': ignored a safe area that is not finite");
    return;
  }
  if (next == _safeArea) return;
  _safeArea = next;
  SafeAreaChanged.Raise();
}

bool Canvas::IsRootCanvas() const {
  GameObject* parent = gameObject().Parent();
  // The search starts at the parent, as starting here would find this canvas itself.
  return !parent || !parent->GetComponentInParent<Canvas>();
}

void Canvas::VisitFields(FieldVisitor& v) {
  // A canvas needs a positive width and height: every pixel scale divides by them.
  v("size", _size, Above(0));
  v("safeArea", _safeArea);
  v("sortOrder", _sortOrder);
}

}  // namespace gloop
