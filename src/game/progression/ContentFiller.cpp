/*
 * Runs one upgrade card from buy test to purchase. Init binds the line and subscribes to the
 * inventory, the locale and the button; those events lead to UpgradeConfirmation, UpdateTexts and
 * OnClickUpgrade. UpdateTexts works out _maxState, which the buy test and the end of a purchase
 * rely on. Subclasses change what counts as the maximum and how it looks by overriding the virtual
 * methods.
 */
#include "game/progression/ContentFiller.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/localization/Localizer.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/ProgressionContext.h"
#include "game/progression/PropertyChild.h"
#include "game/resources/InventoryData.h"
#include "game/widgets/PunchingAnimation.h"
#include "game/widgets/ScreenElements.h"

namespace gloop {

void ContentFiller::VisitFields(FieldVisitor& v) {
  v("CanOpen", CanOpen);
  v("BackGroundImageItem", BackGroundImageItem);
  v("ImageItem", ImageItem);
  v("TextName", TextName);
  v("TextDescription", TextDescription);
  v("TextLvl", TextLvl);
  v("ButtonMainPurchasedUpgrade", ButtonMainPurchasedUpgrade);
  v("PanelPurchased", PanelPurchased);
  v("ButtonShadow", ButtonShadow);
  v("PanelDiactivateBuyPanel", PanelDiactivateBuyPanel);
  Price.VisitFields(v);
}

// The callbacks capture this card, so the connections must be dropped before it goes away.
void ContentFiller::Disconnect() {
  _inventoryChanged.Reset();
  _localeChanged.Reset();
  _pressed.Reset();
}

void ContentFiller::Init(PropertyChild& line, CurrencyType mainPurchased) {
  _property = &line;
  _mainPurchased = mainPurchased;
  _inventoryChanged = PlayerInventory(engine()).ChangerCurrencyEvent.Subscribe([this] {
    // A locked card ignores inventory changes; SetCanOpen(true) catches up by running the test
    // itself.
    if (CanOpen) UpgradeConfirmation();
  });
  _localeChanged = engine().Localization().LocaleChanged.Subscribe([this] { UpdateTexts(); });
  if (Button* button = ButtonMainPurchasedUpgrade.Get())
    _pressed = button->OnClick.Subscribe([this] { OnClickUpgrade(); });
  if (Image* background = BackGroundImageItem.Get(); background && !line.BackGroundImageItem.empty())
    background->SetSprite(line.BackGroundImageItem);
  if (Image* picture = ImageItem.Get(); picture && !line.ImageSource.empty()) picture->SetSprite(line.ImageSource);
  // Texts come first: they set _maxState, without which the buy test could enable a card whose
  // line is already finished.
  UpdateTexts();
  UpgradeConfirmation();
}

bool ContentFiller::AtMaximum() const { return _property && _property->IsAtMaximum(); }

// Tests each price entry on its own against the inventory. An unknown currency makes the level
// unaffordable, and a price with no entries passes.
bool ContentFiller::Affordable() const {
  if (!_property) return false;
  InventoryData& inventory = PlayerInventory(engine());
  for (const Transaction& t : _property->GetNextLevelCost().CostByValues)
    if (!IsKnownCurrency(t.Type) || !inventory.CheckEnoughValue(t)) return false;
  return true;
}

// Returns without calling OnTested while the card is closed, so listeners hear only about tests
// that ran.
void ContentFiller::UpgradeConfirmation() {
  if (!CanOpen) return;
  _interactable = Affordable() && !_maxState;
  ShowButton();
  if (OnTested) OnTested();
}

void ContentFiller::SetCanOpen(bool open) {
  CanOpen = open;
  if (open) {
    UpgradeConfirmation();
    return;
  }
  // The buy test is skipped here because it would return at once with CanOpen false; the button is
  // disabled directly.
  _interactable = false;
  ShowButton();
}

void ContentFiller::ShowButton() { SetButtonState(ButtonMainPurchasedUpgrade, _interactable, ButtonColor()); }

void ContentFiller::OnClickUpgrade() {
  // The press itself checks again: a script may press what the screen would not let a finger
  // reach, and paying entry by entry for a level that cannot be bought would take the resources.
  if (!_property || !CanOpen || AtMaximum() || !Affordable()) {
    // A refused press still refreshes the button, in case it was showing an outdated state.
    UpgradeConfirmation();
    return;
  }
  InventoryData& inventory = PlayerInventory(engine());
  // Works on a copy of the price taken before the upgrade, so the loop does not depend on the
  // line's own cost list while payments are made.
  for (const Transaction& t : Order(_property->GetNextLevelCost()).CostByValues) inventory.Purchase({&t, 1});
  _property->Upgrade(engine());
  UpgradeConfirmation();
  // Must follow the upgrade: the level, values, price and _maxState are all read from the line
  // again.
  UpdateTexts();
  PlayPurchase();
}

void ContentFiller::PlayPurchase() {
  // The buy button hops out and back: the card's punch animation, authored on the button.
  if (Button* button = ButtonMainPurchasedUpgrade.Get())
    if (auto* punch = button->gameObject().GetComponent<PunchingAnimation>()) punch->PlayAnimation();
  GameObject* cover = PanelDiactivateBuyPanel.Get(scene());
  if (!cover) return;
  cover->SetActive(true);
  // The delayed call holds the component's id instead of a pointer, because the card may be
  // destroyed before it runs; resolving the id then yields no card and nothing happens.
  Scene* where = &scene();
  ComponentId self = Id();
  engine()
      .Tweens()
      .DelayedCall(0.0f, [where, self] {
        if (auto* card = dynamic_cast<ContentFiller*>(where->Resolve(self))) card->EndPurchase();
      })
      .SetOwner(TweenOwnerKey(gameObject().Id()));
}

void ContentFiller::EndPurchase() {
  // At the maximum the cover stays: it is what keeps the finished card from being bought.
  if (!_maxState || !_coverAtMaximum) ShowObject(scene(), PanelDiactivateBuyPanel, false);
}

void ContentFiller::FillValueTexts() {
  TypeOfValue type = _property->valueType;
  if (_maxState) {
    _levelText = "Max";
    float value = _property->UIValue(true);
    // Whole-number stats are rounded up at the maximum, so 12.3 is passed on as 13; other types
    // keep their fraction.
    _currentText = FormatStatValue(type == TypeOfValue::Int ? std::ceil(value) : value, type);
    _nextText = "Max";
    return;
  }
  _levelText = std::to_string(_property->GetLevelForUI());
  _currentText = FormatStatValue(_property->UIValue(true), type);
  _nextText = FormatStatValue(_property->FutureAdditive(), type);
}

void ContentFiller::ShowMaximum(bool atMaximum) {
  ShowObjectOf(ButtonMainPurchasedUpgrade.Get(), !atMaximum);
  ShowObject(scene(), PanelPurchased, !atMaximum);
  ShowObject(scene(), ButtonShadow, !atMaximum);
  // Only ever switches the cover on. Leaving the maximum does not lift it here; EndPurchase does
  // that after a purchase.
  if (atMaximum) ShowObject(scene(), PanelDiactivateBuyPanel, true);
}

void ContentFiller::UpdateTexts() {
  if (!_property) return;
  // Refreshed before anything else, since the value texts, the panels and the price below all
  // depend on it.
  _maxState = AtMaximum();
  if (_maxState) _interactable = false;
  FillValueTexts();
  Localizer& texts = engine().Localization();
  if (TextName.Get()) SetText(TextName, texts.Get(_property->LocalizedName));
  if (TextDescription.Get()) {
    // A copy, so filling in this card's values leaves the line's own description untouched.
    LocalizedString description = _property->LocalizedDescription;
    description.arguments = {_currentText, _nextText};
    SetText(TextDescription, texts.Get(description));
  }
  SetText(TextLvl, _levelText);
  ShowMaximum(_maxState);
  // At the maximum there is no next level to price, so the slots keep their last content.
  if (!_maxState) Price.Show(engine(), _property->GetNextLevelCost(), _mainPurchased);
}

}  // namespace gloop
