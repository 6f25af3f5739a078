// Lines a row's shown children up left to right (the resource slots of a price or a reward) and
// makes the row as wide as its line, so a price in several resources shows every one beside the next.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

// Every active child with a rectangle is pinned to this element's left edge at the running offset,
// keeping its own width; hidden children take no room. The element's own width becomes the line
// (padding included) while its horizontal anchors meet, so a row pivoted on its right grows to the
// left; with stretched anchors it keeps the parent's width and `childAlignment` places the line in
// it (0 at the left, 0.5 centred, 1 at the right).
class HorizontalLayoutGroup : public Component {
  GLOOP_COMPONENT(HorizontalLayoutGroup)
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { _spacing = spacing; }
  void SetPadding(float left, float right) {
    _paddingLeft = left;
    _paddingRight = right;
  }
  void SetChildAlignment(float alignment) { _childAlignment = alignment; }
  // Lays the children out now; also run every frame, since cards add and hide slots at any time.
  void Arrange();

  void LateUpdate() override { Arrange(); }
  void VisitFields(FieldVisitor& v) override;

 private:
  float _spacing = 0.0f;
  float _paddingLeft = 0.0f;
  float _paddingRight = 0.0f;
  float _childAlignment = 0.0f;
};

}  // namespace gloop
