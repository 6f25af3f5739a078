// Keeps a UI panel on the part of the screen that notches and rounded corners leave clear.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/ui/UiRect.h"

namespace gloop {

class RectTransform;

// Anchors the panel to the canvas's safe area at scene start and again on the first frame after the
// safe area or the orientation changes. Everything laid out inside the panel follows it.
class SaveAreaSetter : public Component {
  GLOOP_COMPONENT(SaveAreaSetter)
 public:
  enum class Orientation { Portrait, Landscape };

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Optional: without a panel the setter does nothing.
  Ref<RectTransform> panel;

 private:
  void Refresh();

  UiRect _lastSafeArea;
  Orientation _lastOrientation = Orientation::Portrait;
  bool _applied = false;
};

}  // namespace gloop
