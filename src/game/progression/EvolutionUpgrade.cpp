/*
 * Shows the evolution's stage, progress and price, and buys the next stage. Init subscribes to the
 * evolution, progress, inventory, damage line and button, then draws everything once. Progress
 * events refresh through UpdateUISlot, which also switches to the final state at the last stage. A
 * successful press upgrades the evolution and then the damage line; because the evolution rebuilds
 * the list, the item that handled the press may already be retired when it finishes.
 */
#include "game/progression/EvolutionUpgrade.h"

#include "engine/Engine.h"
#include "engine/localization/Localizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progression/PlayerEvolution.h"
#include "game/progression/ProgressionContext.h"
#include "game/progression/PropertyChild.h"
#include "game/resources/InventoryData.h"
#include "game/widgets/ScreenElements.h"

namespace gloop {

void EvolutionUpgrade::VisitFields(FieldVisitor& v) {
  v("TextName", TextName);
  v("TextDescription", TextDescription);
  v("TextDamageDescription", TextDamageDescription);
  v("_starsCurrentEvolution", _starsCurrentEvolution);
  v("_sliderProgress", _sliderProgress);
  v("_textProgress", _textProgress);
  v("ButtonUpgrade", ButtonUpgrade);
  v("ActivateUpgradeEvolutionPanel", ActivateUpgradeEvolutionPanel);
  v("PanelPurchased", PanelPurchased);
  v("BuyObject", BuyObject);
  v("MaxText", MaxText);
  v("MaxBlocker", MaxBlocker);
  Price.VisitFields(v);
}

// False while no evolution is set, so callers that go on to use the evolution need their own null
// test.
bool EvolutionUpgrade::AtLastStage() const { return _evolution && _evolution->Level >= _maxUpgradeEvolitionPlayer; }

// The evolution is required and must outlive this item, which keeps its address; the damage line
// may be null, and then its description is left alone.
void EvolutionUpgrade::Init(PlayerEvolution& evolution, PropertyChild* damageLine) {
  _evolution = &evolution;
  _damageLine = damageLine;
  _onEvolution = evolution.OnEvolution.Subscribe([this] { UpdateLevelEvolution(); });
  _onProgress = engine().Service<EvolutionEvents>().UpdateEvolutionPanelEvent.Subscribe([this] { UpdateUISlot(); });
  // At the last stage nothing is for sale, so inventory changes need not be followed.
  if (!AtLastStage())
    _inventoryChanged = PlayerInventory(engine()).ChangerCurrencyEvent.Subscribe([this] { UpgradeConfirmation(); });
  // The damage line is bought after the evolution that rebuilds the list, so the new item would
  // otherwise show the bonus from before that purchase.
  if (damageLine) _damageChanged = damageLine->OnValueChanged.Subscribe([this] { ShowDamageDescription(); });
  if (Button* button = ButtonUpgrade.Get()) _pressed = button->OnClick.Subscribe([this] { OnClickButtonUpgrade(); });
  evolution.SetDeactivatePanel(engine(), ActivateUpgradeEvolutionPanel.Get(scene()));
  // The asset's own name, as designers see the file; its Name field is not read.
  SetText(TextName, evolution.Asset::Name());
  SetText(TextDescription, evolution.Description);
  UpdateLevelEvolution();
  // Comes last since it also applies the final state when the evolution is already at its last
  // stage.
  UpdateUISlot();
}

// Every subscription captures this item, so all are dropped before the list queues it for
// destruction. The pointers stay set, which lets a press already in progress run to its end.
void EvolutionUpgrade::Retire() {
  _onEvolution.Reset();
  _onProgress.Reset();
  _inventoryChanged.Reset();
  _damageChanged.Reset();
  _pressed.Reset();
}

void EvolutionUpgrade::UpdateLevelEvolution() {
  int32_t stage = _evolution ? _evolution->Level : 0;
  // Lights one star per stage reached: at stage 3, stars 0 to 2 are shown. Without an evolution
  // none are.
  for (size_t i = 0; i < _starsCurrentEvolution.size(); ++i)
    ShowObject(scene(), _starsCurrentEvolution[i], int64_t(i) < int64_t(stage));
}

void EvolutionUpgrade::UpgradeConfirmation() {
  // Once the final state is set this test does nothing, so it cannot enable the button again.
  if (!_evolution || _maxState) return;
  InventoryData& inventory = PlayerInventory(engine());
  // Starts as buyable and is cleared by any entry that fails. Only the price is tested here; the
  // count of purchases is checked on the press.
  _interactable = true;
  for (const Transaction& t : _evolution->CurrentOrder().CostByValues)
    if (!IsKnownCurrency(t.Type) || !inventory.CheckEnoughValue(t)) _interactable = false;
  ShowButton();
}

void EvolutionUpgrade::ShowButton() { SetButtonState(ButtonUpgrade, _interactable, ButtonColor()); }

// Shows the value the next stage would bring, or Max in the final state. The description is
// copied, so the line's own arguments stay as they were.
void EvolutionUpgrade::ShowDamageDescription() {
  if (!_damageLine) return;
  _damageText = _maxState ? "Max" : FormatStatValue(_damageLine->GetNextValue(), _damageLine->valueType);
  if (TextDamageDescription.Get()) {
    LocalizedString description = _damageLine->LocalizedDescription;
    description.arguments = {_damageText};
    SetText(TextDamageDescription, engine().Localization().Get(description));
  }
}

void EvolutionUpgrade::UpdateUISlot() {
  if (!_evolution) return;
  if (Slider* bar = _sliderProgress.Get()) {
    bar->SetMaxValue(float(_evolution->UpgradesToLevelUp));
    bar->SetValue(float(_evolution->CurrentUpgrades));
  }
  // Reads as bought levels out of those needed, for example 4 / 10.
  SetText(_textProgress, std::to_string(_evolution->CurrentUpgrades) + " / " + std::to_string(_evolution->UpgradesToLevelUp));
  ShowDamageDescription();
  UpgradeConfirmation();
  // Checked after the buy test, so the final state has the last word on the button and replaces
  // the damage text. Returning here also skips the price, as there is no next stage to pay for.
  if (AtLastStage()) {
    SetMaxUpgrade();
    return;
  }
  Price.Show(engine(), _evolution->CurrentOrder(), CurrencyType::Brain);
}

void EvolutionUpgrade::SetMaxUpgrade() {
  // Set before the damage text is redrawn below, which reads it to show Max. Nothing in this class
  // clears it.
  _maxState = true;
  _inventoryChanged.Reset();
  _interactable = false;
  ShowButton();
  ShowObject(scene(), PanelPurchased, false);
  ShowObject(scene(), BuyObject, false);
  ShowObject(scene(), MaxText, true);
  ShowObject(scene(), MaxBlocker, true);
  ShowDamageDescription();
}

void EvolutionUpgrade::OnClickButtonUpgrade() {
  if (!_evolution || AtLastStage()) return;
  // The cover keeps a finger off the button until the purchases are made; a script pressing the
  // button by its path is held to the same rule. The whole price is paid or nothing is.
  Order price = _evolution->CurrentOrder();
  // The threshold is tested first, so a press made too early never reaches the payment.
  if (!_evolution->ThresholdReached() || !PlayerInventory(engine()).Purchase(price.CostByValues)) {
    UpgradeConfirmation();
    return;
  }
  // This can retire the item in the middle of the call. Its object is destroyed only at the end of
  // the frame, so the members used below are still valid.
  _evolution->Upgrade(engine());
  // The replacement item has subscribed to the damage line by now and picks up the new bonus from
  // this upgrade.
  if (_damageLine) _damageLine->Upgrade(engine());
  UpgradeConfirmation();
  UpdateUISlot();
}

}  // namespace gloop
