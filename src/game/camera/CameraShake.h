// Shakes the virtual camera with a noise that fades linearly to nothing over the shake's time.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class CameraShake;
class VirtualCamera;

// CameraShake.instance of this run: the last shake component created, null once it is gone.
struct CameraShakeInstance {
  CameraShake* instance = nullptr;
};

class CameraShake : public Component {
  GLOOP_COMPONENT(CameraShake)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The run's shake, or null without one.
  static CameraShake* Instance(Engine& engine);

  // Starts a shake of `intensity` lasting `time` seconds; a new shake replaces one under way.
  void VirtCamShake(float intensity, float time);
  // The noise stage's amplitude gain now (0 without a virtual camera).
  float AmplitudeGain() const;

  float shakeTimer = 0.0f;
  float shakeTimerTotal = 0.0f;
  float startingIntensity = 0.0f;

 private:
  VirtualCamera* Rig() const;
  void SetGain(float gain);
  Ref<VirtualCamera> _virtCam;  // this object's when unset
};

}  // namespace gloop
