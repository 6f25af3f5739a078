// The percentage label beside a loading bar: the bar's value, cut to a whole number, and "%".
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace gloop {

class LoadSlider : public Component {
  GLOOP_COMPONENT(LoadSlider)
 public:
  // Takes the text element of its own object and follows the bar's value changes.
  void Start() override;
  void OnDestroy() override { _valueChanged.Reset(); }
  // 42.9 shows "42%".
  void ChangeLoadSliderData(float value);

  void VisitFields(FieldVisitor& v) override { v("_slider", _slider); }

  Ref<Slider> _slider;

 private:
  Text* _currentTextSlider = nullptr;
  Connection _valueChanged;
};

}  // namespace gloop
