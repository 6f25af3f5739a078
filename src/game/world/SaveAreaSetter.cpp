/*
 * Turns the canvas's safe area into anchor fractions for the panel, polling every frame but
 * writing only when something changed.
 */
#include "game/world/SaveAreaSetter.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace gloop {

void SaveAreaSetter::VisitFields(FieldVisitor& v) { v("panel", panel); }

void SaveAreaSetter::Start() { Refresh(); }

void SaveAreaSetter::Update() { Refresh(); }

void SaveAreaSetter::Refresh() {
  RectTransform* target = panel.Get();
  Canvas* canvas = target ? target->GetCanvas() : nullptr;
  if (!canvas) return;
  glm::vec2 size = canvas->Size();
  Orientation orientation = size.x > size.y ? Orientation::Landscape : Orientation::Portrait;
  UiRect safe = canvas->SafeArea();
  // _applied forces the first write, even if the area equals the default. On a 1000 by 2000
  // canvas, a safe area from (0, 100) to (1000, 1900) gives anchors (0, 0.05) and (1, 0.95).
  if (_applied && safe == _lastSafeArea && orientation == _lastOrientation) return;
  // A canvas's size is always positive, so the fractions are too.
  target->SetAnchors(safe.min / size, safe.Max() / size);
  _lastSafeArea = safe;
  _lastOrientation = orientation;
  _applied = true;
}

}  // namespace gloop
