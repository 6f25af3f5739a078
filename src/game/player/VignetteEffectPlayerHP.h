// The red screen edge on every hit to the slime: steps up per hit, steps back, then fades out.
#pragma once

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class Vignette;

class VignetteEffectPlayerHP : public Component {
  GLOOP_COMPONENT(VignetteEffectPlayerHP)
 public:
  static constexpr float _stepVignette = 0.25f;  // intensity per hit and per fade step
  static constexpr float _timeEffect = 0.2f;     // seconds between fade steps
  static constexpr float _timeLastHit = 1.0f;    // seconds after the last step before the flash ends

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // A hit: one more step, unless that would pass the cap.
  void TakeDamage();
  float TargetIntensity() const { return _currentVignette; }
  bool Flashing() const { return _takeDamage; }

  // The volume's vignette effect.
  Ref<Vignette> GlobalVolume;
  glm::vec4 TakeDamageColor{1.0f, 0.0f, 0.0f, 1.0f};
  float _maxIntensityTakeDamage = 0.6f;

 private:
  Vignette* _vignette = nullptr;
  glm::vec4 _baseColor{0.0f};
  float _currentVignette = 0.0f;
  float _currentTime = 0.0f;
  bool _takeDamage = false;
};

}  // namespace gloop
