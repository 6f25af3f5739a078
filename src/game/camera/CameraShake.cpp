/*
 * Drives the rig's noise gain: VirtCamShake sets it to full strength and Update lowers it as the
 * timer runs out. The latest component to awake is the one Instance returns.
 */
#include "game/camera/CameraShake.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/camera/VirtualCamera.h"

namespace gloop {

void CameraShake::VisitFields(FieldVisitor& v) {
  v("_virtCam", _virtCam);
  if (v.Dumping()) {
    v("shakeTimer", shakeTimer);
    v("shakeTimerTotal", shakeTimerTotal);
    v("startingIntensity", startingIntensity);
  }
}

CameraShake* CameraShake::Instance(Engine& engine) {
  CameraShakeInstance* link = engine.FindService<CameraShakeInstance>();
  return link ? link->instance : nullptr;
}

void CameraShake::Awake() { engine().Service<CameraShakeInstance>().instance = this; }

void CameraShake::OnDestroy() {
  CameraShakeInstance& link = engine().Service<CameraShakeInstance>();
  // An older component going away must not clear the link to a newer one.
  if (link.instance == this) link.instance = nullptr;
}

VirtualCamera* CameraShake::Rig() const {
  if (VirtualCamera* rig = _virtCam.Get()) return rig;
  return gameObject().GetComponent<VirtualCamera>();
}

void CameraShake::SetGain(float gain) {
  if (VirtualCamera* rig = Rig()) rig->noise.amplitudeGain = gain;
}

float CameraShake::AmplitudeGain() const {
  VirtualCamera* rig = Rig();
  return rig ? rig->noise.amplitudeGain : 0.0f;
}

// The negated test also sends a NaN time down the no-shake path.
void CameraShake::VirtCamShake(float intensity, float time) {
  // A shake with no time would never reach the fading step below and would tremble for good.
  if (!(time > 0.0f)) {
    shakeTimer = shakeTimerTotal = 0.0f;
    startingIntensity = intensity;
    SetGain(0.0f);
    return;
  }
  SetGain(intensity);
  shakeTimer = shakeTimerTotal = time;
  startingIntensity = intensity;
}

void CameraShake::Update() {
  if (shakeTimer <= 0.0f) return;
  shakeTimer -= engine().Time().DeltaTime();
  // Intensity 2 with 1 of 4 seconds left gives 2 * (1 - 0.75) = 0.5. On the last step the timer
  // may fall below zero; the clamp then makes the gain exactly 0.
  SetGain(startingIntensity * (1.0f - std::clamp(1.0f - shakeTimer / shakeTimerTotal, 0.0f, 1.0f)));
}

}  // namespace gloop
