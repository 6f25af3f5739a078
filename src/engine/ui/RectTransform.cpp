/*
 * Places UI elements by walking from the root canvas down, turning anchors, size, pivot and scale
 * at each level into a UiSpace. A space holds the element's rectangle in its own units, with the
 * pivot at zero, and the scale and offset that carry those units to canvas pixels. Nothing is
 * cached, so each query recomputes the parent chain and sees changes at once. The size and
 * position setters run the same sums backwards to find the values to store.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace gloop {

namespace {
// Below this a scale folds an element flat and no canvas point maps back into it.
constexpr float kFlatScale = 1e-6f;
}  // namespace

UiRect UiSpace::CanvasRect() const {
  glm::vec2 a = ToCanvas(local.min);
  glm::vec2 b = ToCanvas(local.Max());
  return UiRect{glm::min(a, b), glm::abs(b - a)};  // a negative scale mirrors the element
}

UiSpace UiSpace::OfCanvas(const Canvas& canvas) { return UiSpace{canvas.PixelRect(), glm::vec2(1.0f), glm::vec2(0.0f)}; }

UiSpace RectTransform::ChildSpace(const UiSpace& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition,
                                  glm::vec2 sizeDelta, glm::vec2 pivot, glm::vec2 scale) {
  glm::vec2 refMin = parent.local.min + anchorMin * parent.local.size;
  glm::vec2 refMax = parent.local.min + anchorMax * parent.local.size;
  // The size is the anchor span plus the delta: in a parent 400 wide, anchors 0 and 1 with a delta
  // of -40 give 360.
  glm::vec2 size = refMax - refMin + sizeDelta;
  glm::vec2 pivotInParent = refMin + (refMax - refMin) * pivot + anchoredPosition;
  UiSpace space;
  // Puts the pivot at local zero: a width of 360 with pivot 0.5 runs from -180 to 180.
  space.local = UiRect{-pivot * size, size};
  space.scale = parent.scale * scale;
  // Mapped through the parent's space alone, so the element's own scale grows it around the pivot
  // without moving the pivot.
  space.offset = parent.ToCanvas(pivotInParent);
  return space;
}

UiSpace RectTransform::ChildSpaceIn(const UiSpace& parent) const {
  return ChildSpace(parent, _anchorMin, _anchorMax, _anchoredPosition, _sizeDelta, _pivot, Scale());
}

UiSpace UiSpaceOf(const GameObject& object) {
  // A root canvas ends the climb, so transforms on it or above it have no effect. A nested canvas
  // falls through and is laid out like any element.
  if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) return UiSpace::OfCanvas(*canvas);
  UiSpace parent = object.Parent() ? UiSpaceOf(*object.Parent()) : UiSpace{};
  if (RectTransform* rect = object.GetComponent<RectTransform>()) return rect->ChildSpaceIn(parent);
  // An object without a rectangle hands its parent's space on, so its children lay out as if it
  // were not there.
  return parent;
}

glm::vec2 RectTransform::Scale() const { return glm::vec2(transform().LocalScale()); }

void RectTransform::SetScale(glm::vec2 scale) {
  transform().SetLocalScale(glm::vec3(scale, transform().LocalScale().z));
}

UiSpace RectTransform::ParentSpace() const {
  GameObject* parent = gameObject().Parent();
  return parent ? UiSpaceOf(*parent) : UiSpace{};
}

UiSpace RectTransform::Space() const { return UiSpaceOf(gameObject()); }

UiRect RectTransform::Rect() const { return Space().CanvasRect(); }

UiRect RectTransform::ParentLocalRect() const { return ParentSpace().local; }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = int(axis);
  float parentSize = ParentLocalRect().size[i];
  // Takes off what the anchors already supply: in a parent 400 wide, anchors 0.25 and 0.75 span
  // 200, so a size of 260 stores 60. The result holds for the parent's present size; with spread
  // anchors the element still stretches later.
  _sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int i = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
  bool farEdge = edge == Edge::Right || edge == Edge::Top;
  _anchorMin[i] = _anchorMax[i] = farEdge ? 1.0f : 0.0f;
  _sizeDelta[i] = size;
  // The position is that of the pivot, measured from the chosen edge. With inset 10, size 100 and
  // pivot 0.5 it is 60 from the left edge, or -60 from the right.
  _anchoredPosition[i] = farEdge ? -inset - size * (1.0f - _pivot[i]) : inset + size * _pivot[i];
}

void RectTransform::Stretch() {
  _anchorMin = glm::vec2(0.0f);
  _anchorMax = glm::vec2(1.0f);
  _sizeDelta = glm::vec2(0.0f);
  _anchoredPosition = glm::vec2(0.0f);
}

std::optional<glm::vec2> RectTransform::CanvasToLocal(glm::vec2 canvasPoint) const {
  UiSpace space = Space();
  // The scale is a divisor below, so a flattened element has no answer to give.
  if (std::abs(space.scale.x) < kFlatScale || std::abs(space.scale.y) < kFlatScale) return std::nullopt;
  return (canvasPoint - space.offset) / space.scale;
}

void RectTransform::SetCanvasPosition(glm::vec2 canvasPoint) {
  UiSpace parent = ParentSpace();
  // The pivot's distance to the wanted point in canvas pixels. The anchored position is in parent
  // units, so under a parent scale of 2 a move of 10 pixels adds 5. An axis the parent has
  // flattened is left alone.
  glm::vec2 move = canvasPoint - ChildSpaceIn(parent).offset;
  for (int i = 0; i < 2; ++i)
    if (std::abs(parent.scale[i]) >= kFlatScale) _anchoredPosition[i] += move[i] / parent.scale[i];
}

Canvas* RectTransform::GetCanvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void RectTransform::VisitFields(FieldVisitor& v) {
  v("anchorMin", _anchorMin);
  v("anchorMax", _anchorMax);
  v("anchoredPosition", _anchoredPosition);
  v("sizeDelta", _sizeDelta);
  v("pivot", _pivot);
}

}  // namespace gloop
