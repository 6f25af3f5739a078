// One upgradable statistic of the slime or its allies: a base value raised by its upgrade lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Assets.h"
#include "engine/Event.h"
#include "engine/localization/LocalizedString.h"
#include "game/progression/TypeOfValue.h"

namespace gloop {

class Engine;
class PropertyChild;

class PlayerProperty : public Asset {
  GLOOP_ASSET(PlayerProperty)
 public:
  LocalizedString LocalizedName;
  // Sprite asset ids of the statistics window row; empty when not set.
  std::string BackGroundStats, ForeGroundStats;
  // Key of the saved value in the settings store and match key of the remote base values.
  std::string Name;
  std::vector<AssetRef<PropertyChild>> UpgradeableParts;
  std::string Icon;
  // What every reader gets.
  float PropertyValue = 0.0f;
  float BaseValue = 0.0f;
  TypeOfValue valueType = TypeOfValue::Float;
  // After every recomputation.
  Event<> OnChanged;

  void VisitFields(FieldVisitor& v) override;

  // Prepares the property for the game scene: every line loads its saved level, then the value is
  // recomputed.
  void Init(Engine& engine);
  // Recomputes PropertyValue from the lines, stores it under Name and raises OnChanged.
  void SetPropertyValue(Engine& engine);
  // ui true: recomputed from the lines without storing; false: the stored PropertyValue.
  float GetPropertyValue(bool ui) const;
  // (sum of additive bonuses, sum of percentage bonuses).
  std::pair<float, float> GetAdditiveValueAndMultipliers() const;

  // Debug check: every line names this property as its parent.
  bool Validate() const;

 private:
  float Recompute() const;
};

}  // namespace gloop
