/*
 * Keeps a value inside a range and shows it by moving the anchors of a fill and a handle element.
 * Value changes, range changes and taps go through Store, which fits the value, stops if nothing
 * changed, updates the visuals and then raises the event. Loading and Awake write the fitted value
 * directly, so they raise nothing.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace gloop {

namespace {
bool Reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }
int AxisOf(Slider::Direction d) {
  return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
}  // namespace

float Slider::Fit(float value) const {
  // The bounds may come in either order, but std::clamp needs the lower one first. Clamping
  // follows rounding, so a fractional bound wins: in 0 to 2.5, a value of 2.6 rounds to 3 and ends
  // at 2.5.
  float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
  if (_wholeNumbers) value = std::nearbyint(value);  // default rounding: halves to even
  return std::clamp(value, lo, hi);
}

void Slider::Store(float value, bool notify) {
  if (std::isnan(value)) {
    Log::Warning("Slider '" + gameObject().Path() + "': refused a value that is not a number");
    return;
  }
  float fitted = Fit(value);
  // Compared after fitting, so pushing past a bound already reached raises nothing: at 1 in a
  // range of 0 to 1, setting 1.5 fits to 1 again.
  if (fitted == _value) return;
  _value = fitted;
  RefreshVisuals();
  if (notify) OnValueChanged.Raise(_value);
}

void Slider::SetValue(float value) { Store(value, true); }
void Slider::SetValueWithoutNotify(float value) { Store(value, false); }

void Slider::SetMinValue(float v) {
  if (std::isnan(v) || v == _minValue) return;
  _minValue = v;
  Store(_value, true);
  RefreshVisuals();  // the value may stay while its place along the bar moves
}

void Slider::SetMaxValue(float v) {
  if (std::isnan(v) || v == _maxValue) return;
  _maxValue = v;
  Store(_value, true);
  RefreshVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  if (whole == _wholeNumbers) return;
  _wholeNumbers = whole;
  Store(_value, true);
}

void Slider::SetDirection(Direction d) {
  _direction = d;
  RefreshVisuals();
}

float Slider::NormalizedValue() const {
  float range = _maxValue - _minValue;
  if (std::abs(range) < 1e-12f) return 0.0f;
  // Swapped bounds work too, as both signs flip: minimum 10, maximum 0 and value 4 give -6 / -10 =
  // 0.6.
  return std::clamp((_value - _minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(_minValue + (_maxValue - _minValue) * std::clamp(t, 0.0f, 1.0f));
}

bool Slider::OnTap(glm::vec2 canvasPoint) {
  if (!IsInteractable()) return false;
  RectTransform* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return false;
  UiRect r = rect->Rect();
  int axis = AxisOf(_direction);
  if (r.size[axis] <= 0.0f) return false;
  // On a bar starting at 100 and 200 wide, a tap at 150 gives 0.25, or 0.75 when the direction is
  // reversed.
  float t = std::clamp((canvasPoint[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
  SetNormalizedValue(Reversed(_direction) ? 1.0f - t : t);
  // The tap counts as taken even if it leaves the value where it was.
  return true;
}

void Slider::SetFillRect(GameObject* object) {
  _fillRect.id = object ? object->Id() : ObjectId{};
  RefreshVisuals();
}

void Slider::SetHandleRect(GameObject* object) {
  _handleRect.id = object ? object->Id() : ObjectId{};
  RefreshVisuals();
}

void Slider::RefreshVisuals() {
  if (_fillRect.IsNull() && _handleRect.IsNull()) return;
  int axis = AxisOf(_direction);
  float t = NormalizedValue();
  // At t = 0.3 the fill spans anchors 0 to 0.3, or 0.7 to 1 when reversed, and the handle sits at
  // 0.3 or 0.7. Anchors on the other axis keep their values.
  float from = Reversed(_direction) ? 1.0f - t : 0.0f;
  float to = Reversed(_direction) ? 1.0f : t;
  float at = Reversed(_direction) ? 1.0f - t : t;
  if (GameObject* fill = _fillRect.Get(scene()))
    if (auto* r = fill->GetComponent<RectTransform>()) {
      glm::vec2 lo = r->AnchorMin(), hi = r->AnchorMax();
      lo[axis] = from;
      hi[axis] = to;
      r->SetAnchors(lo, hi);
    }
  if (GameObject* handle = _handleRect.Get(scene()))
    if (auto* r = handle->GetComponent<RectTransform>()) {
      glm::vec2 lo = r->AnchorMin(), hi = r->AnchorMax();
      lo[axis] = hi[axis] = at;
      r->SetAnchors(lo, hi);
    }
}

void Slider::Awake() {
  // Rounding and comparing cannot turn NaN into a number, so the minimum stands in for it.
  _value = Fit(std::isnan(_value) ? _minValue : _value);
  RefreshVisuals();
}

void Slider::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v("minValue", _minValue);
  v("maxValue", _maxValue);
  v("wholeNumbers", _wholeNumbers);
  v("value", _value);
  detail::VisitEnum(v, "direction", _direction, Direction::TopToBottom);
  v("fillRect", _fillRect);
  v("handleRect", _handleRect);
  // Fitted last, once the range and the whole-number switch it depends on have been read.
  if (v.Loading()) _value = Fit(_value);
}

}  // namespace gloop
