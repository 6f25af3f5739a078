/*
 * Fills a statistics row from a property: Init keeps the property and sets name and pictures, then
 * UpdateValue writes the number through FormatValue. Later refreshes need only UpdateValue.
 */
#include "game/ui/StatsContentFiller.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/PlayerProperty.h"
#include "game/settings/Localization.h"

namespace gloop {

void StatsContentFiller::VisitFields(FieldVisitor& v) {
  v("BackGroundImage", BackGroundImage);
  v("ForeGroundImage", ForeGroundImage);
  v("NameText", NameText);
  v("ValueText", ValueText);
}

std::string StatsContentFiller::FormatValue(const PlayerProperty& property) {
  float value = property.GetPropertyValue(false);
  // 3.7 reads "3" for an Int and "4" otherwise; -3.7 reads "-3" either way, since rounding up also
  // moves toward zero there.
  double whole = property.valueType == TypeOfValue::Int ? std::trunc(double(value)) : std::ceil(double(value));
  if (!std::isfinite(whole)) return "0";
  // Just inside the int64_t range of about ±9.223e18: converting a double beyond it is undefined.
  if (whole > 9.2e18) whole = 9.2e18;
  if (whole < -9.2e18) whole = -9.2e18;
  return std::to_string(int64_t(whole));
}

void StatsContentFiller::Init(PlayerProperty& property) {
  // Kept as a bare pointer and read again by each UpdateValue, so the property must outlive the
  // row.
  _property = &property;
  if (Text* name = NameText.Get()) {
    // A statistic without a translated name still reads as something: its key.
    if (property.LocalizedName.entry.empty())
      name->SetText(property.Name);
    else
      Localization::Show(*name, property.LocalizedName);
  }
  if (Image* back = BackGroundImage.Get(); back && !property.BackGroundStats.empty()) back->SetSprite(property.BackGroundStats);
  if (Image* front = ForeGroundImage.Get(); front && !property.ForeGroundStats.empty()) front->SetSprite(property.ForeGroundStats);
  UpdateValue();
}

void StatsContentFiller::UpdateValue() {
  if (!_property) return;
  if (Text* value = ValueText.Get()) value->SetText(FormatValue(*_property));
}

}  // namespace gloop
