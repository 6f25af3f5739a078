// A bar with a value in a range: health, experience, cargo, volume. A tap sets the value from where it lands.
#pragma once

#include <cstdint>

#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/ui/Selectable.h"

namespace gloop {

class GameObject;

class Slider : public Selectable {
  GLOOP_COMPONENT(Slider)
 public:
  // Which end of the rectangle is the minimum.
  enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  bool WholeNumbers() const { return _wholeNumbers; }
  // Changing the range or whole numbers re-fits the value, raising OnValueChanged when it moves.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool whole);
  Direction GetDirection() const { return _direction; }
  void SetDirection(Direction d);

  float Value() const { return _value; }
  // Clamps into [min, max] (rounded to a whole number first when asked; halves go to the even
  // neighbour) and raises OnValueChanged only when the stored value changes. Not-a-number is
  // refused with a warning.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum; 0 for an empty range.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  // Sets the value from where the tap lands along the slider's rectangle.
  bool OnTap(glm::vec2 canvasPoint) override;

  // The fill element stretches from the minimum end to the value; the handle element sits at the
  // value. Both are laid out through their anchors along the slider's direction.
  void SetFillRect(GameObject* object);
  void SetHandleRect(GameObject* object);

  Event<float> OnValueChanged;

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  float Fit(float value) const;
  void Store(float value, bool notify);
  void RefreshVisuals();

  float _minValue = 0.0f;
  float _maxValue = 1.0f;
  bool _wholeNumbers = false;
  float _value = 0.0f;
  Direction _direction = Direction::LeftToRight;
  ObjectRef _fillRect;
  ObjectRef _handleRect;
};

}  // namespace gloop
