// The on/off switch look the vibration and frame-rate settings share: a knob that slides, swaps
// its picture half way and keeps the button locked until it has settled.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class Button;
class Image;

// Timing of the knob's slide, in seconds.
struct SwitchKnobAnimation {
  float _delayAnimation = 0.0f;
  float _duration = 0.2f;
  float _durationShake = 0.1f;

  float Total() const { return _delayAnimation + _duration + _durationShake; }
  void VisitFields(FieldVisitor& v) {
    v("_delayAnimation", _delayAnimation);
    v("_duration", _duration);
    v("_durationShake", _durationShake);
  }
};

class SettingsSwitch : public Component {
 public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  Button* SwitchButton() const;

 protected:
  // The button's press.
  virtual void Switch() = 0;
  // Locks the button, slides the knob to one of its two places, shows the enabled or disabled
  // picture once the slide is `_speedChangeSprite` times through, and unlocks when it has settled.
  // `afterSprite` runs with the picture change (the vibration switch shows its off marker then).
  void Animate(bool toDisablePosition, bool showEnabledSprite, Callback<void()> afterSprite = {});

 private:
  Ref<Button> VibrationButton;
  std::string _enableVibrationImage, _disableVibrationImage;  // sprite ids
  glm::vec2 _enableVibrationPosition{0.0f}, _disableVibrationPosition{0.0f};
  SwitchKnobAnimation _shakebleObjectAnimation;
  Ref<Image> _shakebleObjectImage;  // the knob
  float _speedChangeSprite = 2.0f;
  Connection _pressed;
};

}  // namespace gloop
