// What images and texts share: a colour, whether taps land on them, and how opaque they end up.
#pragma once

#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace gloop {

class Graphic : public Component {
 public:
  // RGBA, 0..1. Alpha is what fades animate.
  glm::vec4 Color() const { return _color; }
  void SetColor(glm::vec4 color) { _color = color; }
  float Alpha() const { return _color.w; }
  void SetAlpha(float alpha) { _color.w = alpha; }
  // Off: taps pass through this graphic to whatever is below (labels over art, decorations).
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool v) { _raycastTarget = v; }

  // Drawn when the component is enabled and its object active.
  bool IsShown() const { return IsActiveAndEnabled(); }
  // Alpha after every canvas group above; what the renderer blends with.
  float EffectiveAlpha() const;

  void VisitFields(FieldVisitor& v) override;

 protected:
  glm::vec4 _color{1.0f};
  bool _raycastTarget = true;
};

}  // namespace gloop
