#include "game/progression/ContentFiller.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/progression/ProgressionContext.h"
#include "game/progression/PropertyChild.h"
#include "game/resources/InventoryData.h"

namespace gloop {

void ContentFiller::Init(PropertyChild& line, CurrencyType mainPurchased) {
  _property = &line;
  _mainPurchased = mainPurchased;
  _inventoryChanged = PlayerInventory(engine()).ChangerCurrencyEvent.Subscribe([this] {
    if (CanOpen) UpgradeConfirmation();
  });
  UpdateTexts();
  UpgradeConfirmation();
}

bool ContentFiller::Affordable() const {
  if (!_property) return false;
  InventoryData& inventory = PlayerInventory(engine());
  for (const Transaction& t : _property->GetNextLevelCost().CostByValues)
    if (!IsKnownCurrency(t.Type) || !inventory.CheckEnoughValue(t)) return false;
  return true;
}

void ContentFiller::UpgradeConfirmation() {
  if (!CanOpen) return;
  _interactable = Affordable() && !_maxState;
  if (OnTested) OnTested();
}

void ContentFiller::OnClickUpgrade() {
  if (!_property || _maxState) return;
  // A locked card keeps the button state it had, so a press may come when the price is no longer
  // covered; paying entry by entry would then take part of it, or buy the level for nothing.
  if (!Affordable()) {
    UpgradeConfirmation();
    return;
  }
  InventoryData& inventory = PlayerInventory(engine());
  for (const Transaction& t : Order(_property->GetNextLevelCost()).CostByValues) inventory.Purchase({&t, 1});
  _property->Upgrade(engine());
  UpgradeConfirmation();
  UpdateTexts();
}

void ContentFiller::UpdateTexts() {
  if (!_property) return;
  TypeOfValue type = _property->valueType;
  _maxState = _property->IsAtMaximum();
  if (_maxState) {
    _levelText = "Max";
    float value = _property->UIValue(true);
    _currentText = FormatStatValue(type == TypeOfValue::Int ? std::ceil(value) : value, type);
    _nextText = "Max";
    _interactable = false;
    return;
  }
  _levelText = std::to_string(_property->GetLevelForUI());
  _currentText = FormatStatValue(_property->UIValue(true), type);
  _nextText = FormatStatValue(_property->FutureAdditive(), type);
}

}  // namespace gloop
