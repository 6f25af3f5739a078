/*
 * Runs the shared behaviour of a two-position switch: a button press calls the subclass's Switch,
 * which can call Animate to show the new state. Animate locks the button, slides the knob and
 * leaves two timed calls behind, one for the picture and one for the unlock. Both are scheduled
 * even when no knob is set, so the unlock does not depend on having one.
 */
#include "game/settings/SettingsSwitch.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace gloop {

void SettingsSwitch::VisitFields(FieldVisitor& v) {
  v("VibrationButton", VibrationButton);
  v("_enableVibrationImage", _enableVibrationImage);
  v("_disableVibrationImage", _disableVibrationImage);
  v("_enableVibrationPosition", _enableVibrationPosition);
  v("_disableVibrationPosition", _disableVibrationPosition);
  v("_shakebleObjectAnimation", _shakebleObjectAnimation);
  v("_shakebleObjectImage", _shakebleObjectImage);
  v("_speedChangeSprite", _speedChangeSprite);
}

void SettingsSwitch::Awake() {
  if (Button* button = VibrationButton.Get()) _pressed = button->OnClick.Subscribe([this] { Switch(); });
}

void SettingsSwitch::OnDestroy() { _pressed.Reset(); }

Button* SettingsSwitch::SwitchButton() const { return VibrationButton.Get(); }

void SettingsSwitch::Animate(bool toDisablePosition, bool showEnabledSprite, Callback<void()> afterSprite) {
  if (Button* button = VibrationButton.Get()) button->SetInteractable(false);
  Image* knob = _shakebleObjectImage.Get();
  if (knob) {
    if (auto* rect = knob->gameObject().GetComponent<RectTransform>()) {
      glm::vec2 target = toDisablePosition ? _disableVibrationPosition : _enableVibrationPosition;
      // Ends a slide still running on the knob, so that two tweens do not pull it towards
      // different places.
      KillTweens(engine(), knob->gameObject());
      TweenAnchoredPosition(engine(), *rect, target, _shakebleObjectAnimation._duration)
          .SetDelay(_shakebleObjectAnimation._delayAnimation);
    }
  }
  // With the default timing this is 0 + 0.2 + 0.1 = 0.3 seconds, and the default speed of 2 swaps
  // the picture at 0.15.
  float total = _shakebleObjectAnimation.Total();
  // A speed of zero or less would never swap the picture; it then swaps when the knob settles.
  float spriteAt = _speedChangeSprite > 0.0f ? total / _speedChangeSprite : total;
  std::string sprite = showEnabledSprite ? _enableVibrationImage : _disableVibrationImage;
  // The delayed call keeps the knob's id and looks it up when it fires, since a raw pointer could
  // outlive the knob.
  ComponentId knobId = knob ? knob->Id() : ComponentId{};
  Invoke(spriteAt, [this, knobId, sprite, after = std::move(afterSprite)] {
    if (auto* image = dynamic_cast<Image*>(scene().Resolve(knobId))) image->SetSprite(sprite);
    if (after) after();
  });
  Invoke(total, [this] {
    if (Button* button = VibrationButton.Get()) button->SetInteractable(true);
  });
}

}  // namespace gloop
