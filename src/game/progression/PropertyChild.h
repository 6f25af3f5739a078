// One upgrade line of a property: its level, the bonus that level gives and the price of the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Event.h"
#include "engine/localization/LocalizedString.h"
#include "game/core/CostValueStruct.h"
#include "game/core/CurrencyType.h"
#include "game/core/IncrementFormulaValue.h"
#include "game/core/Transaction.h"
#include "game/core/TypeCurrencySelect.h"
#include "game/progression/TypeOfValue.h"

namespace gloop {

class Engine;
class PlayerProperty;
struct PropertyChildData;

class PropertyChild : public Asset {
  GLOOP_ASSET(PropertyChild)
 public:
  std::string BackGroundImageItem, ImageSource;
  LocalizedString LocalizedName;
  // Arguments {0}: the current value, {1}: the value after the next level.
  LocalizedString LocalizedDescription;
  // Key of the level in the settings store and match key of the remote upgrade data.
  std::string Id;
  float PrevValue = 0.0f;
  // false: the bonus adds to the base value; true: the bonus is a percentage.
  bool isMultiplier = false;
  // The main cost is always paid in this resource, whatever CostValue.MainCurrency says.
  CurrencyType upgradeType = CurrencyType::Brain;
  CostValueStruct CostValue;
  // The first of the three whose IsEmpty is false gives the bonus.
  gloop::IncrementFormulaValue IncrementFormulaValue;
  gloop::IncrementFormulaValueV2 IncrementFormulaValueV2;
  gloop::IncrementFormulaValueV3 IncrementFormulaValueV3;
  AssetRef<PlayerProperty> _parent;
  Order NextLevelCost;
  std::vector<TypeCurrencySelect> FirstSubCurrency, SecondSubCurrency;
  // After a level is bought.
  Event<> OnValueChanged;
  TypeOfValue valueType = TypeOfValue::Float;
  int32_t MaxUpgradeLevel = 0;

  void VisitFields(FieldVisitor& v) override;

  // Loads the level from the store (0 written when missing), then SetValue.
  void SetLevel(Engine& engine);
  // Takes the remote coefficients (null: none arrived for this line, a warning), then SetLevel.
  void SetNewScales(Engine& engine, const PropertyChildData* data);
  // Recomputes the current and next bonus, the parent and the next price.
  void SetValue(Engine& engine);
  // Recomputes only the next bonus.
  void SelectUpgrade();
  // Buys one level; spending is the caller's business. Does nothing at the maximum.
  virtual void Upgrade(Engine& engine);
  // The price of the next level; an empty list is refilled with the main cost alone.
  const Order& GetNextLevelCost();
  void SetNextLevelCost();

  int32_t GetLevel() const { return _level; }
  virtual int32_t GetLevelForUI() const { return _level + 1; }
  float GetCurrentValue() const { return _value; }
  float GetNextValue() const { return _nextLvlValue; }
  virtual float UIValue(bool ui) const;
  virtual float FutureAdditive() const;
  PlayerProperty* GetParent() const { return _parent.Get(); }
  bool IsAtMaximum() const { return _level >= MaxUpgradeLevel; }

 protected:
  int32_t _level = 0;
  float _value = 0.0f;
  float _nextLvlValue = 0.0f;

 private:
  // The first used value formula at `level`; false when all three are empty.
  bool Formula(int level, float& out) const;
  Order MainCost(int level) const;
};

}  // namespace gloop
