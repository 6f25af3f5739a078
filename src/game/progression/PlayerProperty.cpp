#include "game/progression/PlayerProperty.h"

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/progression/LocalizedStringField.h"
#include "game/progression/PropertyChild.h"

namespace gloop {

void PlayerProperty::VisitFields(FieldVisitor& v) {
  LocalizedStringField name{LocalizedName};
  v("LocalizedName", name);
  v("BackGroundStats", BackGroundStats);
  v("ForeGroundStats", ForeGroundStats);
  v("Name", Name);
  v("UpgradeableParts", UpgradeableParts);
  v("Icon", Icon);
  v("PropertyValue", PropertyValue);
  v("BaseValue", BaseValue);
  v("valueType", valueType);
}

void PlayerProperty::Init(Engine& engine) {
  KeyValueStore& store = engine.Store();
  // Asked first: loading a line recomputes the property, which stores the key.
  bool hadValue = store.HasKey(Name);
  // Every line loads its saved level, also when the property has a saved value: otherwise a restart
  // without remote upgrade data would show every upgrade at level 0 and value the property so.
  for (auto& line : UpgradeableParts)
    if (line) line->SetLevel(engine);
  if (!hadValue) {
    PropertyValue = BaseValue;
    store.SetFloat(Name, PropertyValue);
  }
  SetPropertyValue(engine);
}

std::pair<float, float> PlayerProperty::GetAdditiveValueAndMultipliers() const {
  float additive = 0.0f, percent = 0.0f;
  for (const auto& line : UpgradeableParts) {
    if (!line) continue;
    if (line->isMultiplier)
      percent += line->GetCurrentValue();
    else
      additive += line->GetCurrentValue();
  }
  return {additive, percent};
}

float PlayerProperty::Recompute() const {
  auto [additive, percent] = GetAdditiveValueAndMultipliers();
  return (BaseValue + additive) * (percent / 100.0f + 1.0f);
}

void PlayerProperty::SetPropertyValue(Engine& engine) {
  PropertyValue = Recompute();
  if (!engine.Store().SetFloat(Name, PropertyValue))
    Log::Warning("Property '" + Name + "' could not store its value");
  OnChanged.Raise();
}

float PlayerProperty::GetPropertyValue(bool ui) const { return ui ? Recompute() : PropertyValue; }

bool PlayerProperty::Validate() const {
  for (const auto& line : UpgradeableParts)
    if (line && line->GetParent() != this) return false;
  return true;
}

}  // namespace gloop
