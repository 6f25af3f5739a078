// The darkened screen edge of a post-processing volume (hurt flashes, low health); the renderer reads it.
#pragma once

#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace gloop {

struct VignetteDef {
  bool active = true;
  float intensity = 0.0f;  // 0 none .. 1 full
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
};

// `active` switches the effect within its volume; the component's enabled flag and the object's
// activity still count, as for any component.
class Vignette : public Component {
  GLOOP_COMPONENT(Vignette)
 public:
  Vignette() = default;
  explicit Vignette(const VignetteDef& def);

  bool Active() const { return _active; }
  void SetActive(bool active) { _active = active; }
  float Intensity() const { return _intensity; }
  // Clamped to 0..1; a value that is not finite is refused with a warning.
  void SetIntensity(float intensity);
  const glm::vec4& Color() const { return _color; }
  void SetColor(const glm::vec4& rgba) { _color = rgba; }

  void VisitFields(FieldVisitor& v) override;

  // What the renderer applies: 0 while inactive, disabled or on an inactive object.
  float EffectiveIntensity() const { return _active && IsActiveAndEnabled() ? _intensity : 0.0f; }

 private:
  bool _active = true;
  float _intensity = 0.0f;
  glm::vec4 _color{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace gloop
