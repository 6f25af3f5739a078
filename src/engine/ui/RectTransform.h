// Where a UI element sits and how big it is, relative to its parent element or to its canvas.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/ui/UiRect.h"

namespace gloop {

class Canvas;
class GameObject;

// An element's own rectangle in its local space (pivot at the origin, before scale), and how its
// local points map to canvas pixels: canvas = offset + scale * local. Rotation is left to drawing;
// layout and taps treat every element as upright.
struct UiSpace {
  UiRect local;
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};

  glm::vec2 ToCanvas(glm::vec2 local) const { return offset + scale * local; }
  UiRect CanvasRect() const;
  // The root space of a canvas: its pixels, unscaled.
  static UiSpace OfCanvas(const Canvas& canvas);
};

// The anchors pick two reference points inside the parent's rectangle (anchorMin and anchorMax as
// fractions of its width and height). Equal anchors fix the size at sizeDelta; apart, the element
// stretches with its parent and sizeDelta is what it adds to the gap between them. anchoredPosition
// is the pivot's offset from the pivot-weighted point between the two references. Scale is the
// object's transform scale (x, y), so animations that scale transforms scale the element about
// its pivot, children included.
class RectTransform : public Component {
  GLOOP_COMPONENT(RectTransform)
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  glm::vec2 AnchorMin() const { return _anchorMin; }
  glm::vec2 AnchorMax() const { return _anchorMax; }
  glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
  glm::vec2 SizeDelta() const { return _sizeDelta; }
  glm::vec2 Pivot() const { return _pivot; }
  void SetAnchorMin(glm::vec2 v) { _anchorMin = v; }
  void SetAnchorMax(glm::vec2 v) { _anchorMax = v; }
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
  }
  void SetAnchoredPosition(glm::vec2 v) { _anchoredPosition = v; }
  void SetSizeDelta(glm::vec2 v) { _sizeDelta = v; }
  void SetPivot(glm::vec2 v) { _pivot = v; }
  glm::vec2 Scale() const;
  void SetScale(glm::vec2 scale);

  // Size in the element's own pixels, before scale.
  glm::vec2 Size() const { return Space().local.size; }
  // Sets the size along one axis, keeping the anchors (and the pivot's place).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Pins the element to an edge of its parent, `inset` pixels in, `size` wide or tall along that axis.
  enum class Edge { Left, Right, Bottom, Top };
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Fills the parent (anchors 0 to 1, no size delta, centred).
  void Stretch();

  // The element's rectangle in canvas pixels, through every parent element up to the canvas. An
  // element outside any canvas lays out against an empty rectangle at the origin.
  UiRect Rect() const;
  UiSpace Space() const;
  // The rectangle in local space: pivot at the origin, before scale.
  UiRect LocalRect() const { return Space().local; }
  // A canvas point in the element's local space; none when a zero scale folds the element flat.
  std::optional<glm::vec2> CanvasToLocal(glm::vec2 canvasPoint) const;
  glm::vec2 LocalToCanvas(glm::vec2 local) const { return Space().ToCanvas(local); }
  bool ContainsCanvasPoint(glm::vec2 canvasPoint) const { return Rect().Contains(canvasPoint); }
  // The pivot in canvas pixels, and moving it there (panels that follow something in the world).
  glm::vec2 CanvasPosition() const { return Space().offset; }
  void SetCanvasPosition(glm::vec2 canvasPoint);

  // The canvas this element draws on (nearest above it), or null.
  Canvas* GetCanvas() const;
  // The parent element's rectangle in the parent's local space (the canvas's pixels at the top).
  UiRect ParentLocalRect() const;

  void VisitFields(FieldVisitor& v) override;

  // How a child element sits in its parent's space.
  static UiSpace ChildSpace(const UiSpace& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition,
                            glm::vec2 sizeDelta, glm::vec2 pivot, glm::vec2 scale);
  UiSpace ChildSpaceIn(const UiSpace& parent) const;

 private:
  UiSpace ParentSpace() const;

  glm::vec2 _anchorMin{0.5f};
  glm::vec2 _anchorMax{0.5f};
  glm::vec2 _anchoredPosition{0.0f};
  glm::vec2 _sizeDelta{100.0f};
  glm::vec2 _pivot{0.5f};
};

// The layout space of any object under a canvas: a top-level canvas's own pixels, an element's
// rectangle, or (for plain objects between elements) the nearest element's space above it.
UiSpace UiSpaceOf(const GameObject& object);

}  // namespace gloop
