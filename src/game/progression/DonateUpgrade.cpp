/*
 * Sells levels of one line at a fixed price. Init, called from Start, subscribes to the inventory
 * and the button, then fills the description and runs the buy test. A press pays first, upgrades
 * second and then refreshes both, so the screen shows the new level.
 */
#include "game/progression/DonateUpgrade.h"

#include "engine/Engine.h"
#include "engine/localization/Localizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/ProgressionContext.h"
#include "game/progression/PropertyChild.h"
#include "game/resources/CurrencyHandler.h"
#include "game/resources/InventoryData.h"
#include "game/widgets/ScreenElements.h"

namespace gloop {

void DonateUpgrade::VisitFields(FieldVisitor& v) {
  v("_property", _property);
  v("Price", Price);
  v("TextDescription", TextDescription);
  v("ButtonBuy", ButtonBuy);
  v("PriceSlot", PriceSlot);
  v("BuyObject", BuyObject);
}

void DonateUpgrade::OnDestroy() {
  _inventoryChanged.Reset();
  _pressed.Reset();
}

// A missing line counts as finished, which keeps the button disabled and lets a press stop before
// it touches the null property.
bool DonateUpgrade::AtMaximum() const { return !_property || _property->IsAtMaximum(); }

void DonateUpgrade::Init() {
  _inventoryChanged = PlayerInventory(engine()).ChangerCurrencyEvent.Subscribe([this] { UpgradeConfirmation(); });
  if (Button* button = ButtonBuy.Get()) _pressed = button->OnClick.Subscribe([this] { OnClickButton(); });
  if (CurrencyHandler* slot = PriceSlot.Get()) slot->Init(Price);
  UpdateDescription();
  UpgradeConfirmation();
}

// The known-currency test comes before the inventory is asked, so an unknown type is never looked
// up.
void DonateUpgrade::UpgradeConfirmation() {
  _interactable = !AtMaximum() && IsKnownCurrency(Price.Type) && PlayerInventory(engine()).CheckEnoughValue(Price);
  SetButtonState(ButtonBuy, _interactable, ButtonColor());
}

// Purchase stands last in the condition because it takes the payment: the checks before it must
// pass first, and a failed payment buys no level.
void DonateUpgrade::OnClickButton() {
  // Paid only when the level will be bought: at the maximum the price would go for nothing.
  if (AtMaximum() || !IsKnownCurrency(Price.Type) || !PlayerInventory(engine()).Purchase({&Price, 1})) {
    UpgradeConfirmation();
    return;
  }
  _property->Upgrade(engine());
  UpdateDescription();
  UpgradeConfirmation();
}

void DonateUpgrade::UpdateDescription() {
  // Without a line the texts and the buy object stay as authored.
  if (!_property) return;
  bool atMaximum = AtMaximum();
  TypeOfValue type = _property->valueType;
  _currentText = FormatStatValue(_property->GetCurrentValue(), type);
  // The next value is not asked for at the maximum, where there is no further level.
  _nextText = atMaximum ? "Max" : FormatStatValue(_property->GetNextValue(), type);
  if (TextDescription.Get()) {
    LocalizedString description = _property->LocalizedDescription;
    description.arguments = {_currentText, _nextText};
    SetText(TextDescription, engine().Localization().Get(description));
  }
  ShowObject(scene(), BuyObject, !atMaximum);
  // The price slot is only hidden here, never shown again by this method.
  if (atMaximum) ShowObjectOf(PriceSlot.Get(), false);
}

}  // namespace gloop
