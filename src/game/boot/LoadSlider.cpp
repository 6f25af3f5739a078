/*
 * Subscribes to the bar in Start and rewrites the label whenever the bar reports a new value.
 */
#include "game/boot/LoadSlider.h"

#include <cmath>

#include "engine/GameObject.h"

namespace gloop {

void LoadSlider::Start() {
  _currentTextSlider = gameObject().GetComponent<Text>();
  if (Slider* slider = _slider.Get())
    _valueChanged = slider->OnValueChanged.Subscribe([this](float value) { ChangeLoadSliderData(value); });
}

void LoadSlider::ChangeLoadSliderData(float value) {
  // NaN or infinity has no int64_t value, so converting it would be undefined.
  if (!_currentTextSlider || !std::isfinite(value)) return;
  _currentTextSlider->SetText(std::to_string(int64_t(std::trunc(value))) + "%");
}

}  // namespace gloop
