#include "game/ui/LandscapeLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace gloop {

void LandscapeLayout::VisitFields(FieldVisitor& v) {
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("anchoredPosition", anchoredPosition);
  v("sizeDelta", sizeDelta);
  v("pivot", pivot);
}

LandscapeLayout::Placement LandscapeLayout::Of(const RectTransform& rect) {
  return {rect.AnchorMin(), rect.AnchorMax(), rect.AnchoredPosition(), rect.SizeDelta(), rect.Pivot()};
}

void LandscapeLayout::Put(RectTransform& rect, const Placement& p) {
  rect.SetAnchors(p.anchorMin, p.anchorMax);
  rect.SetAnchoredPosition(p.anchoredPosition);
  rect.SetSizeDelta(p.sizeDelta);
  rect.SetPivot(p.pivot);
}

void LandscapeLayout::Start() {
  if (auto* rect = gameObject().GetComponent<RectTransform>()) _portrait = Of(*rect);
  _started = true;
  Refresh();
}

void LandscapeLayout::Update() { Refresh(); }

// A button the tutorial kept hidden while the phone turned takes the right place as it appears.
void LandscapeLayout::OnEnable() { Refresh(); }

void LandscapeLayout::Refresh() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  if (!_started || !canvas) return;
  glm::vec2 size = canvas->Size();
  bool landscape = size.x > size.y;
  if (landscape == _landscape) return;
  // Animations move the element while it sits in one layout (a punch, a window flying in); its
  // portrait rest is the one noted at the start, so turning back never keeps a half-played move.
  if (landscape) {
    Put(*rect, {anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot});
  } else {
    Put(*rect, _portrait);
  }
  _landscape = landscape;
}

}  // namespace gloop
