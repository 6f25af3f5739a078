/*
 * One pass over the children carries a running offset that places each child and, at the end,
 * becomes the element's own height.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gloop {

void VerticalLayoutGroup::Arrange() {
  RectTransform* own = gameObject().GetComponent<RectTransform>();
  if (!own) return;
  float offset = _paddingTop;
  bool first = true;
  for (GameObject* child : gameObject().Children()) {
    if (!child->ActiveSelf()) continue;
    RectTransform* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    // With paddings 10 and 20, spacing 5 and two children 100 high, the tops land at 10 and 115
    // and the final offset is 235.
    if (!first) offset += _spacing;
    first = false;
    float height = rect->Size().y;
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, offset, height);
    offset += height;
  }
  offset += _paddingBottom;
  // The comparison skips the write once the height already matches, since this runs every frame.
  if (own->AnchorMin().y == own->AnchorMax().y && own->Size().y != offset)
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, offset);
}

void VerticalLayoutGroup::VisitFields(FieldVisitor& v) {
  v("spacing", _spacing);
  v("paddingTop", _paddingTop);
  v("paddingBottom", _paddingBottom);
}

}  // namespace gloop
