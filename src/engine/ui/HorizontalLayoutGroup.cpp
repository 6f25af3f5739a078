/*
 * Lays children out in two passes: the first adds up the line's length, the second pins each child
 * at a running offset. The element's own width is settled in between, because the alignment needs
 * both that width and the full length. Without a rectangle of its own the element arranges
 * nothing.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gloop {

void HorizontalLayoutGroup::Arrange() {
  RectTransform* own = gameObject().GetComponent<RectTransform>();
  if (!own) return;
  std::vector<RectTransform*> line;
  float length = _paddingLeft + _paddingRight;
  for (GameObject* child : gameObject().Children()) {
    if (!child->ActiveSelf()) continue;
    RectTransform* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    // Spacing goes between children only: widths of 50 and 30 with spacing 10 and padding 5 on
    // each side make 100.
    if (!line.empty()) length += _spacing;
    length += rect->Size().x;
    line.push_back(rect);
  }
  bool fitsLine = own->AnchorMin().x == own->AnchorMax().x;
  if (fitsLine && own->Size().x != length) own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, length);
  // Stretched anchors leave slack to share out: a line of 100 in a row of 300 at 0.5 starts 100
  // further in. A line longer than the row makes the slack negative and sticks out on the left by
  // its share.
  float offset = _paddingLeft + (fitsLine ? 0.0f : (own->Size().x - length) * _childAlignment);
  for (RectTransform* rect : line) {
    float width = rect->Size().x;
    // This call replaces the child's horizontal anchors and size, so the width measured beforehand
    // is passed back in to keep it.
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, offset, width);
    offset += width + _spacing;
  }
}

void HorizontalLayoutGroup::VisitFields(FieldVisitor& v) {
  v("spacing", _spacing);
  v("paddingLeft", _paddingLeft);
  v("paddingRight", _paddingRight);
  v("childAlignment", _childAlignment, InRange(0, 1));
}

}  // namespace gloop
