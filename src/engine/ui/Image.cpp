/*
 * Clamps the fill amount in the setter and again after the fields are visited, since loading
 * writes the member directly and bypasses the setter.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/ui/UiFields.h"

namespace gloop {

void Image::SetFillAmount(float amount) {
  // NaN has to be dropped first, as std::clamp would return it unchanged.
  if (std::isnan(amount)) return;
  _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::VisitFields(FieldVisitor& v) {
  v("sprite", _sprite);
  Graphic::VisitFields(v);
  detail::VisitEnum(v, "type", _type, Type::Filled);
  detail::VisitEnum(v, "fillMethod", _fillMethod, FillMethod::Radial360);
  v("fillAmount", _fillAmount);
  _fillAmount = std::clamp(_fillAmount, 0.0f, 1.0f);
}

}  // namespace gloop
