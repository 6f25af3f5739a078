/*
 * Runs one upgrade card from display to purchase. Initialize takes over the card's data, draws it
 * and tests whether the price can be paid; inventory changes repeat that test alone. A press pays
 * the shown price, stores the next level and launches the farm's event, after which the card
 * redraws from its reloaded data. An empty price list means there is no further level and puts the
 * card in its maximum state. After Release the data is null, and the redraw, test and press
 * methods return at once.
 */
#include "game/income/PassiveIncomeContentFiller.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FormattedString.h"
#include "game/income/AfkFarmAbstractSO.h"
#include "game/income/DataClassForIncomeProperty.h"
#include "game/progression/ProgressionContext.h"
#include "game/resources/InventoryData.h"
#include "game/settings/Localization.h"
#include "game/widgets/PunchingAnimation.h"

namespace gloop {

namespace {
void SetShown(const ObjectRef& ref, const Scene& scene, bool shown) {
  if (GameObject* object = ref.Get(scene)) object->SetActive(shown);
}
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// DataClassForIncomeProperty, and deleting it through the unique_ptr needs the full type.
PassiveIncomeContentFiller::PassiveIncomeContentFiller() = default;
PassiveIncomeContentFiller::~PassiveIncomeContentFiller() = default;

void PassiveIncomeContentFiller::VisitFields(FieldVisitor& v) {
  v("_nameText", _nameText);
  v("_descriptionText", _descriptionText);
  v("_levelText", _levelText);
  v("_icon", _icon);
  v("_buyButton", _buyButton);
  v("_buyButtonImage", _buyButtonImage);
  v("_mainPriceText", _mainPriceText);
  v("_mainPriceIcon", _mainPriceIcon);
  v("CurrencyTemplate", CurrencyTemplate);
  v("_extraPriceParent", _extraPriceParent);
  v("_buyCover", _buyCover);
  v("_pricePanel", _pricePanel);
  v("_buttonShadow", _buttonShadow);
}

void PassiveIncomeContentFiller::Awake() {
  if (Button* buy = _buyButton.Get()) _pressed = buy->OnClick.Subscribe([this] { OnClickUpgrade(); });
}

// The data must not be null, since it is read without a test. _maxState is cleared before
// UpdateUISlot, which sets it again when no price is left; UpgradeConfirmation comes last because
// it tests the price UpdateUISlot has just stored.
void PassiveIncomeContentFiller::Initialize(std::unique_ptr<DataClassForIncomeProperty> data) {
  _data = std::move(data);
  _maxState = false;
  _inventoryChanged = PlayerInventory(engine()).ChangerCurrencyEvent.Subscribe([this] { UpgradeConfirmation(); });
  if (Image* icon = _icon.Get()) icon->SetSprite(_data->BackGroundUpgradeIcon);
  UpdateUISlot();
  UpgradeConfirmation();
}

// The button subscription stays until OnDestroy; a press in between finds no data and does
// nothing.
void PassiveIncomeContentFiller::Release() {
  _inventoryChanged.Reset();
  for (IncomeAmountDisplay& slot : _extraPrices) slot.Destroy();
  _extraPrices.clear();
  _data.reset();
}

void PassiveIncomeContentFiller::ShowTexts(bool atMaximum) {
  const DataClassForIncomeProperty& data = *_data;
  if (Text* name = _nameText.Get()) Localization::Show(*name, data.LocalizedName);
  if (Text* description = _descriptionText.Get()) {
    // A copy, because the two values are filled in for this showing only and the card's data stays
    // as it was.
    LocalizedString text = data.LocalizedDescription;
    text.arguments = {FormatStatValue(data.CurrentValue, data.valueType),
                      atMaximum ? std::string("Max") : FormatStatValue(data.NextLevelValue, data.valueType)};
    Localization::Show(*description, text);
  }
  if (Text* level = _levelText.Get()) level->SetText(atMaximum ? std::string("Max") : std::to_string(data.CurrentLevel));
}

void PassiveIncomeContentFiller::UpdateUISlot() {
  if (!_data) return;
  if (_data->Order.CostByValues.empty()) {
    SetMaxUpgrade();
    return;
  }
  ShowTexts(false);
  // IncomeAmountDisplay has no destructor that removes its object, so clearing the vector alone
  // would leave the old price entries on screen.
  for (IncomeAmountDisplay& slot : _extraPrices) slot.Destroy();
  _extraPrices.clear();
  // The price is copied so that a press pays exactly what was drawn, even if the data's order
  // changes before the next redraw.
  _shownPrice = _data->Order.CostByValues;
  for (const Transaction& entry : _shownPrice) {
    // The main resource has a fixed place on the card; other entries each get a copy of the
    // template. With Brain as the main resource, a price of 50 Brain and 3 of another resource
    // puts 50 in the main slot and makes one extra display for the 3.
    if (entry.Type == _data->MainPurchased) {
      if (Text* price = _mainPriceText.Get()) price->SetText(FormattedString::GetString(entry.Value));
      if (Image* icon = _mainPriceIcon.Get(); icon && IsKnownCurrency(entry.Type))
        if (CurrencySprite sprite = PlayerInventory(engine()).GetSprite(entry.Type)) icon->SetSprite(sprite->Id());
      continue;
    }
    _extraPrices.emplace_back().Create(engine(), CurrencyTemplate, _extraPriceParent.Get(scene()), entry);
  }
}

// Each entry is tested by itself and one failure is enough to refuse. An empty price passes, which
// is why UpgradeConfirmation checks _maxState as well.
bool PassiveIncomeContentFiller::Affordable() const {
  InventoryData& inventory = PlayerInventory(engine());
  for (const Transaction& entry : _shownPrice)
    if (!IsKnownCurrency(entry.Type) || !inventory.CheckEnoughValue(entry)) return false;
  return true;
}

void PassiveIncomeContentFiller::UpgradeConfirmation() {
  if (!_data) return;
  _interactable = !_maxState && Affordable();
  if (Button* buy = _buyButton.Get()) buy->SetInteractable(_interactable);
  if (Image* image = _buyButtonImage.Get()) image->SetColor(_interactable ? kEnabledColor : kDisabledColor);
}

// Clears the price and swaps the button for the cover. _maxState is set first and stays set, so
// later inventory changes cannot enable the button again.
void PassiveIncomeContentFiller::SetMaxUpgrade() {
  if (!_data) return;
  _maxState = true;
  _interactable = false;
  _shownPrice.clear();
  for (IncomeAmountDisplay& slot : _extraPrices) slot.Destroy();
  _extraPrices.clear();
  ShowTexts(true);
  SetShown(_buyCover, scene(), true);
  if (Button* buy = _buyButton.Get()) buy->gameObject().SetActive(false);
  SetShown(_pricePanel, scene(), false);
  SetShown(_buttonShadow, scene(), false);
}

void PassiveIncomeContentFiller::OnClickUpgrade() {
  if (!_data || _maxState) return;
  // Paid as a whole before the level is granted: a press that the last buy test let through
  // but the inventory no longer covers takes nothing and grants nothing.
  if (!Affordable() || !PlayerInventory(engine()).Purchase(_shownPrice)) {
    UpgradeConfirmation();
    return;
  }
  // The level is stored before the event is launched, because the listeners read it back from the
  // store. A card at level 3 writes 4.
  engine().Store().SetInt(_data->StoreKey, _data->CurrentLevel + 1);
  // The card data, the other card and the farm's backend all reload from here.
  _data->_soData->LaunchEvent();
  // The order now belongs to the new level. If it is empty, UpdateUISlot switches to the maximum
  // state, and the code below must not run since it deals with a button that is now hidden.
  if (_data->Order.CostByValues.empty()) {
    UpdateUISlot();
    return;
  }
  UpdateUISlot();
  UpgradeConfirmation();
  if (Button* button = _buyButton.Get())
    if (auto* punch = button->gameObject().GetComponent<PunchingAnimation>()) punch->PlayAnimation();
  // The cover keeps a second tap off the button until the purchase has settled on screen.
  SetShown(_buyCover, scene(), true);
  // The deferred call checks the state again: a card that has reached its maximum in the meantime
  // has to keep its cover.
  Invoke(0.0f, [this] {
    if (!_maxState) SetShown(_buyCover, scene(), false);
  });
}

}  // namespace gloop
