/*
 * Runs one upgrade line: its saved level, the bonus at that level and the next, and the price of
 * the next level. SetLevel restores the level from the store, SetNewScales swaps in remote
 * formulas and then reloads the level, and Upgrade buys one level. All three pass through
 * SetValue, which derives the bonuses, has the parent property recompute its total and rebuilds
 * the price.
 */
#include "game/progression/PropertyChild.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/FieldsJson.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/progression/LocalizedStringField.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/ProgressionAnalytics.h"
#include "game/progression/PropertyValuesData.h"

namespace gloop {

void PropertyChild::VisitFields(FieldVisitor& v) {
  v("BackGroundImageItem", BackGroundImageItem);
  v("ImageSource", ImageSource);
  LocalizedStringField name{LocalizedName}, description{LocalizedDescription};
  v("LocalizedName", name);
  v("LocalizedDescription", description);
  v("Id", Id);
  v("PrevValue", PrevValue);
  v("isMultiplier", isMultiplier);
  v("upgradeType", upgradeType);
  v("CostValue", CostValue);
  v("IncrementFormulaValue", IncrementFormulaValue);
  v("IncrementFormulaValueV2", IncrementFormulaValueV2);
  v("IncrementFormulaValueV3", IncrementFormulaValueV3);
  v("_level", _level);
  v("_value", _value);
  v("_nextLvlValue", _nextLvlValue);
  v("_parent", _parent);
  v("NextLevelCost", NextLevelCost);
  v("FirstSubCurrency", FirstSubCurrency);
  v("SecondSubCurrency", SecondSubCurrency);
  v("valueType", valueType);
  v("MaxUpgradeLevel", MaxUpgradeLevel, InRange(0, 1e6));
}

// The first non-empty formula wins, in the order V1, V2, V3. With none, it returns false and
// leaves out untouched, so callers keep what they had.
bool PropertyChild::Formula(int level, float& out) const {
  if (!IncrementFormulaValue.IsEmpty) return out = IncrementFormulaValue.GetNextUpgradeIncrement(level), true;
  if (!IncrementFormulaValueV2.IsEmpty) return out = IncrementFormulaValueV2.GetNextUpgradeIncrement(level), true;
  if (!IncrementFormulaValueV3.IsEmpty) return out = IncrementFormulaValueV3.GetNextUpgradeIncrement(level), true;
  return false;
}

Order PropertyChild::MainCost(int level) const { return CostValue.GetNextUpgradeCost(level, upgradeType); }

namespace {
// The level after `level`, without wrapping at the largest level a store can hold.
int NextLevel(int32_t level) { return level < std::numeric_limits<int32_t>::max() ? level + 1 : level; }
}  // namespace

void PropertyChild::SetLevel(Engine& engine) {
  KeyValueStore& store = engine.Store();
  if (store.HasKey(Id)) {
    int32_t stored = store.GetInt(Id, _level);
    // Levels never fall below 0; a negative one is damaged storage and the line keeps its level.
    if (stored < 0)
      Log::Warning("Upgrade line '" + Id + "' has a damaged saved level; keeping level " + std::to_string(_level));
    else
      _level = stored;
  } else {
    // Writing 0 makes the key exist, so the next load takes the branch above.
    if (!store.SetInt(Id, 0)) Log::Warning("Upgrade line '" + Id + "' could not store its level");
    _level = 0;
    _value = 0.0f;
    _nextLvlValue = 0.0f;
    NextLevelCost = MainCost(1);
  }
  SetValue(engine);
}

// Without remote data the line keeps its present formulas and prices, but its level is still
// loaded and its value recomputed.
void PropertyChild::SetNewScales(Engine& engine, const PropertyChildData* data) {
  if (data) {
    CostValue = data->CostValue;
    IncrementFormulaValue = data->IncrementFormulaValue;
    IncrementFormulaValueV2 = data->IncrementFormulaValueV2;
    IncrementFormulaValueV3 = data->IncrementFormulaValueV3;
    FirstSubCurrency = data->FirstSubCurrency;
    SecondSubCurrency = data->SecondSubCurrency;
    MaxUpgradeLevel = data->MaxUpgradeLevel;
    upgradeType = data->upgradeType;
  } else {
    Log::Warning(Id + " doesnot exist in RemoteConfig");
  }
  SetLevel(engine);
}

void PropertyChild::SetValue(Engine& engine) {
  _value = 0.0f;
  float next = 0.0f;
  // A formula gives the line's whole bonus at a level, not an increment to add up.
  if (Formula(NextLevel(_level), next)) {
    // At level 0 nothing has been bought, so the current bonus stays 0 and the formula is asked
    // just for level 1.
    if (_level >= 1) Formula(_level, _value);
    _nextLvlValue = next;
  }
  // Comes after _value is set, because the parent sums the current bonuses of its lines.
  if (PlayerProperty* parent = GetParent()) parent->SetPropertyValue(engine);
  SetNextLevelCost();
}

void PropertyChild::SelectUpgrade() {
  float next = 0.0f;
  if (Formula(NextLevel(_level), next)) _nextLvlValue = next;
}

void PropertyChild::Upgrade(Engine& engine) {
  // Widened to 64 bits so that adding 1 to the largest level cannot overflow. A line at its
  // maximum returns before anything changes; payment is not checked here.
  if (int64_t(_level) + 1 > int64_t(MaxUpgradeLevel)) return;
  ++_level;
  // The bonus worked out earlier for the next level becomes the current one, so this must run
  // before SelectUpgrade replaces it.
  _value = _nextLvlValue;
  SelectUpgrade();
  if (PlayerProperty* parent = GetParent()) parent->SetPropertyValue(engine);
  if (!engine.Store().SetInt(Id, _level)) Log::Warning("Upgrade line '" + Id + "' could not store its level");
  SetNextLevelCost();
  SetValue(engine);
  // Raised last among the updates, so subscribers see the new level, bonus and price together.
  OnValueChanged.Raise();
  if (_level % 5 == 0) engine.Service<ProgressionAnalytics>().Send("upgrade_bought", {{"name", Id}, {"level", _level}});
}

const Order& PropertyChild::GetNextLevelCost() {
  // Fills in a price that has not been built yet, from the main cost alone; SetNextLevelCost is
  // what adds the sub-currencies.
  if (NextLevelCost.CostByValues.empty()) NextLevelCost = MainCost(NextLevel(_level));
  return NextLevelCost;
}

void PropertyChild::SetNextLevelCost() {
  int n = NextLevel(_level);
  NextLevelCost = MainCost(n);
  // Each list adds at most one entry, its first with a non-zero amount for level n. A main cost of
  // one entry therefore grows to three at most.
  for (const auto* list : {&FirstSubCurrency, &SecondSubCurrency}) {
    for (const TypeCurrencySelect& select : *list) {
      Transaction extra = select.AddToOrder(n);
      if (extra.Value != 0) {
        NextLevelCost.CostByValues.push_back(extra);
        break;
      }
    }
  }
}

float PropertyChild::UIValue(bool ui) const {
  const PlayerProperty* parent = GetParent();
  return parent ? parent->GetPropertyValue(ui) : 0.0f;
}

float PropertyChild::FutureAdditive() const {
  const PlayerProperty* parent = GetParent();
  // Replaces this line's current bonus with its next one in the parent's freshly computed total: a
  // total of 15 with a bonus of 5 now and 8 next gives 18. The difference is added as it is,
  // without the parent's percentages.
  return _nextLvlValue + (parent ? parent->GetPropertyValue(true) : 0.0f) - _value;
}

}  // namespace gloop
