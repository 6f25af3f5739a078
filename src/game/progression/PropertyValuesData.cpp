/*
 * Reads the remote JSON documents into records and lays those records onto the loaded upgrade
 * lines and properties. Parsing is all or nothing, so both SetScales methods work on a complete
 * document or on whatever the caller's object held before. Records are matched by exact string,
 * and the first match wins. An upgrade line without a record is still called, with null, whereas a
 * property without one keeps its base value.
 */
#include "game/progression/PropertyValuesData.h"

#include <set>

#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/PropertyChild.h"

namespace gloop {

void PropertyChildData::VisitFields(FieldVisitor& v) {
  v("Key", Key);
  v("CostValue", CostValue);
  v("IncrementFormulaValue", IncrementFormulaValue);
  v("IncrementFormulaValueV2", IncrementFormulaValueV2);
  v("IncrementFormulaValueV3", IncrementFormulaValueV3);
  v("FirstSubCurrency", FirstSubCurrency);
  v("SecondSubCurrency", SecondSubCurrency);
  v("MaxUpgradeLevel", MaxUpgradeLevel);
  v("upgradeType", upgradeType);
}

namespace {

// The remote data should name each key once; when it does not, the first record wins and the
// duplicate is reported rather than failing the whole boot step.
template <class Record, class KeyOf>
void WarnDuplicates(const std::vector<Record>& records, KeyOf keyOf, const char* what) {
  // insert reports false for a key already in the set, so a key sent three times gives two
  // warnings.
  std::set<std::string> seen;
  for (const Record& r : records)
    if (!seen.insert(keyOf(r)).second)
      Log::Warning(std::string("Remote ") + what + " '" + keyOf(r) + "' appears more than once; the first is used");
}

template <class T>
bool ParseStrict(const Json& document, const std::string& key, T& out) {
  // Filled apart from out, because a load that fails halfway may already have written some fields.
  T parsed;
  Json copy = document;
  // The object test comes first, so a document that is an array or null never reaches LoadStruct;
  // a single rejected field then refuses the whole document.
  if (!copy.is_object() || LoadStruct(parsed, copy, key) > 0) {
    Log::Warning("Remote configuration '" + key + "' is damaged; the authored data is kept");
    return false;
  }
  out = std::move(parsed);
  return true;
}

}  // namespace

void PropertyValuesData::SetScales(Engine& engine, const std::vector<PropertyChild*>& lines) const {
  // With no records the lines are not called at all, so their levels are not loaded from here
  // either.
  if (UpgradeableParts.empty()) return;
  WarnDuplicates(UpgradeableParts, [](const PropertyChildData& d) { return d.Key; }, "upgrade line");
  for (PropertyChild* line : lines) {
    if (!line) continue;
    const PropertyChildData* record = nullptr;
    for (const PropertyChildData& data : UpgradeableParts)
      if (data.Key == line->Id) {
        record = &data;
        break;
      }
    // Called even with a null record, since this call also loads the line's stored level.
    line->SetNewScales(engine, record);
  }
}

void PlayerPropertyBaseValues::SetScales(const std::vector<PlayerProperty*>& properties) const {
  if (BaseProperties.empty()) return;
  WarnDuplicates(BaseProperties, [](const PropertyDataClass& d) { return d.Name; }, "base value");
  for (PlayerProperty* property : properties) {
    if (!property) continue;
    for (const PropertyDataClass& data : BaseProperties)
      if (data.Name == property->Name) {
        property->BaseValue = data.BaseValue;
        break;
      }
  }
}

bool ParseRemoteUpgrades(const Json& document, const std::string& key, PropertyValuesData& out) {
  return ParseStrict(document, key, out);
}

bool ParseRemoteBaseValues(const Json& document, const std::string& key, PlayerPropertyBaseValues& out) {
  return ParseStrict(document, key, out);
}

}  // namespace gloop
