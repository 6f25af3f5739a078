// One row of the statistics window: a statistic's name, pictures and current value.
#pragma once

#include <string>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"

namespace gloop {

class Image;
class PlayerProperty;
class Text;

class StatsContentFiller : public Component {
  GLOOP_COMPONENT(StatsContentFiller)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Init(PlayerProperty& property);
  // Whole numbers only: Int statistics truncated, Float ones rounded up.
  void UpdateValue();
  static std::string FormatValue(const PlayerProperty& property);

  Ref<Image> BackGroundImage, ForeGroundImage;
  Ref<Text> NameText, ValueText;

 private:
  PlayerProperty* _property = nullptr;
};

}  // namespace gloop
