// Stacks a list's shown children top to bottom (shop cards, exchanges, farms) and makes the list as
// tall as its stack, so the scrolling viewport above it knows how far it can go.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

// Every active child with a rectangle is pinned to this element's top edge at the running offset,
// keeping its own height; hidden children take no room. The element's own height becomes the stack
// (padding included) while its vertical anchors meet; stretched anchors keep the parent's height.
class VerticalLayoutGroup : public Component {
  GLOOP_COMPONENT(VerticalLayoutGroup)
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { _spacing = spacing; }
  void SetPadding(float top, float bottom) {
    _paddingTop = top;
    _paddingBottom = bottom;
  }
  // Lays the children out now; also run every frame, since fillers add and hide cards at any time.
  void Arrange();

  void LateUpdate() override { Arrange(); }
  void VisitFields(FieldVisitor& v) override;

 private:
  float _spacing = 0.0f;
  float _paddingTop = 0.0f;
  float _paddingBottom = 0.0f;
};

}  // namespace gloop
