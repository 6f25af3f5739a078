// What the remote configuration sends for the upgrade lines ("Upgrades") and the properties' base
// values ("UpgradeBaseValues"), and how it is laid onto the loaded data assets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/JsonFwd.h"
#include "game/core/CostValueStruct.h"
#include "game/core/IncrementFormulaValue.h"
#include "game/core/TypeCurrencySelect.h"

namespace gloop {

class Engine;
class PlayerProperty;
class PropertyChild;

struct PropertyChildData {
  // Matches PropertyChild.Id.
  std::string Key;
  CostValueStruct CostValue;
  gloop::IncrementFormulaValue IncrementFormulaValue;
  gloop::IncrementFormulaValueV2 IncrementFormulaValueV2;
  gloop::IncrementFormulaValueV3 IncrementFormulaValueV3;
  std::vector<TypeCurrencySelect> FirstSubCurrency, SecondSubCurrency;
  int32_t MaxUpgradeLevel = 0;
  CurrencyType upgradeType = CurrencyType::Brain;

  void VisitFields(FieldVisitor& v);
};

struct PropertyValuesData {
  std::vector<PropertyChildData> UpgradeableParts;

  void VisitFields(FieldVisitor& v) { v("UpgradeableParts", UpgradeableParts); }
  // Every line takes its record (or warns that none came) and loads its level; nothing at all
  // happens when the list is empty.
  void SetScales(Engine& engine, const std::vector<PropertyChild*>& lines) const;
};

struct PropertyDataClass {
  // Matches PlayerProperty.Name.
  std::string Name;
  float BaseValue = 0.0f;

  void VisitFields(FieldVisitor& v) {
    v("Name", Name);
    v("BaseValue", BaseValue);
  }
};

struct PlayerPropertyBaseValues {
  std::vector<PropertyDataClass> BaseProperties;

  void VisitFields(FieldVisitor& v) { v("BaseProperties", BaseProperties); }
  // Replaces base values only; the next recomputation of each property uses them.
  void SetScales(const std::vector<PlayerProperty*>& properties) const;
};

// Reads a remote document strictly; false (with a warning naming `key`) when any field is rejected,
// and then `out` is left as it was.
bool ParseRemoteUpgrades(const Json& document, const std::string& key, PropertyValuesData& out);
bool ParseRemoteBaseValues(const Json& document, const std::string& key, PlayerPropertyBaseValues& out);

}  // namespace gloop
