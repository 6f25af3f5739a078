/*
 * Keeps a target intensity that hits raise and time lowers, and eases the vignette's real
 * intensity toward it on each frame. TakeDamage and Update share the target, the time of the last
 * change and the flashing flag.
 */
#include "game/player/VignetteEffectPlayerHP.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render_model/Vignette.h"

namespace gloop {

void VignetteEffectPlayerHP::VisitFields(FieldVisitor& v) {
  v("GlobalVolume", GlobalVolume);
  v("TakeDamageColor", TakeDamageColor);
  v("_maxIntensityTakeDamage", _maxIntensityTakeDamage);
}

void VignetteEffectPlayerHP::Start() {
  _vignette = GlobalVolume.Get();
  _currentVignette = 0.0f;
  if (!_vignette) return;
  _baseColor = _vignette->Color();
  _vignette->SetColor(TakeDamageColor);
}

void VignetteEffectPlayerHP::TakeDamage() {
  // With a cap of 0.6 two hits reach 0.5 and a third, at 0.75, is refused; a refused hit does not
  // restart the timer either.
  if (_currentVignette + _stepVignette > _maxIntensityTakeDamage) return;
  _takeDamage = true;
  _currentVignette += _stepVignette;
  _currentTime = engine().Time().Time();
}

void VignetteEffectPlayerHP::Update() {
  const Clock& clock = engine().Time();
  float now = clock.Time();
  if (_takeDamage) {
    // Fade steps stop at the last 0.25: a target of 0.5 drops to 0.25 after 0.2 seconds, and the
    // block below ends it a second later.
    if (now >= _currentTime + _timeEffect && _currentVignette - _stepVignette > 0.0f) {
      _currentVignette -= _stepVignette;
      _currentTime = now;
    }
    if (now >= _currentTime + _timeLastHit) {
      _takeDamage = false;
      _currentVignette = 0.0f;
    }
  }
  // Resolved each frame: the volume may go away before this component does.
  _vignette = GlobalVolume.Get();
  if (!_vignette) return;
  float intensity = _vignette->Intensity();
  // A frame longer than a quarter second lands exactly on the target instead of overshooting.
  float share = std::clamp(clock.DeltaTime() * 4.0f, 0.0f, 1.0f);
  _vignette->SetIntensity(intensity + (_currentVignette - intensity) * share);
}

}  // namespace gloop
