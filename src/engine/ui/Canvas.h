// The root of a UI: its size in pixels, the part of the screen nothing covers, and its draw order.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/UiRect.h"

namespace gloop {

// Elements under a canvas lay out in its pixels, origin bottom-left. A canvas inside another
// canvas is laid out like any element and draws in its parent's order; only top-level canvases
// have a size and a sort order of their own.
class Canvas : public Component {
  GLOOP_COMPONENT(Canvas)
 public:
  glm::vec2 Size() const { return _size; }
  // Ignores sizes that are not positive and finite: a canvas with no area would hide the whole UI.
  void SetSize(glm::vec2 size);
  UiRect PixelRect() const { return UiRect{glm::vec2(0.0f), _size}; }

  // The safe area (clear of notches and rounded corners), held inside the canvas. Unset (zero
  // width or height) means the whole canvas.
  UiRect SafeArea() const;
  void SetSafeArea(const UiRect& area);
  Event<> SafeAreaChanged;

  // Higher draws later, on top, and is hit first; equal orders keep scene order.
  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order) { _sortOrder = order; }

  // True when no canvas is above this one in the hierarchy.
  bool IsRootCanvas() const;

  void VisitFields(FieldVisitor& v) override;

 private:
  glm::vec2 _size{1080.0f, 1920.0f};
  glm::vec4 _safeArea{0.0f};  // x, y, width, height in pixels
  int _sortOrder = 0;
};

}  // namespace gloop
