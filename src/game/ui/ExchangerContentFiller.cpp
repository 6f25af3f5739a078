/*
 * Fills one exchange card and keeps its button in step with the inventory. Init stores both lists
 * and builds a resource slot for each line; from then on UpgradeConfirmation repaints the card
 * whenever the currency event fires while the card is enabled. A press goes through Exchange,
 * which hands both lists to the inventory, launches icons for the gained lines and repaints.
 */
#include "game/ui/ExchangerContentFiller.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/quests/QuestRewardDisplay.h"
#include "game/resources/CurrencyHandler.h"
#include "game/progression/ProgressionContext.h"
#include "game/resources/InventoryData.h"

namespace gloop {
namespace {

constexpr glm::vec4 kAffordable{1.0f, 0.0f, 0.66f, 1.0f};
constexpr glm::vec4 kShort{0.59f, 0.59f, 0.59f, 1.0f};

}  // namespace

void ExchangerContentFiller::VisitFields(FieldVisitor& v) {
  v("CurrencyTemplate", CurrencyTemplate);
  v("AnimationCurrencyTemplate", AnimationCurrencyTemplate);
  v("ParentAnimationCurrency", ParentAnimationCurrency);
  v("FromPanelPurchased", FromPanelPurchased);
  v("ToPanelPurchaserd", ToPanelPurchaserd);
  v("ButtonExchanger", ButtonExchanger);
  v("ForeGroundButtonImage", ForeGroundButtonImage);
  v("_fromCurrency", _fromCurrency);
  v("_toCurrency", _toCurrency);
}

void ExchangerContentFiller::Start() {
  if (Button* button = ButtonExchanger.Get()) _pressed = button->OnClick.Subscribe([this] { Exchange(); });
}

void ExchangerContentFiller::OnEnable() {
  // The subscription lasts only while the card is enabled, so changes made in between go unheard;
  // the direct call that follows catches the card up.
  _inventoryChanged = PlayerInventory(engine()).ChangerCurrencyEvent.Subscribe([this] { UpgradeConfirmation(); });
  UpgradeConfirmation();
}

void ExchangerContentFiller::OnDisable() { _inventoryChanged.Reset(); }
void ExchangerContentFiller::OnDestroy() { _pressed.Reset(); }

// Call once per card: slots are only added here, so a second call would put another set beside the
// first. A panel that cannot be found is replaced by the card's own object.
void ExchangerContentFiller::Init(const std::vector<Transaction>& from, const std::vector<Transaction>& to) {
  _fromCurrency = from;
  _toCurrency = to;
  Engine& run = engine();
  GameObject* fromParent = FromPanelPurchased.Get(scene());
  GameObject* toParent = ToPanelPurchaserd.Get(scene());
  for (const Transaction& line : _fromCurrency) CreateCurrencyDisplay(run, CurrencyTemplate, fromParent ? fromParent : &gameObject(), line);
  _toAwardCurrencys.clear();
  for (const Transaction& line : _toCurrency)
    if (GameObject* slot = CreateCurrencyDisplay(run, CurrencyTemplate, toParent ? toParent : &gameObject(), line))
      if (auto* handler = slot->GetComponent<CurrencyHandler>()) _toAwardCurrencys.push_back(handler);
  UpgradeConfirmation();
}

// Every given line must pass its own check for the button to arm. An empty list passes, so a card
// enabled before Init looks affordable until Init's closing call corrects it.
void ExchangerContentFiller::UpgradeConfirmation() {
  InventoryData& inventory = PlayerInventory(engine());
  bool affordable = true;
  for (const Transaction& line : _fromCurrency) affordable = affordable && inventory.CheckEnoughValue(line);
  if (Image* image = ForeGroundButtonImage.Get()) image->SetColor(affordable ? kAffordable : kShort);
  if (Button* button = ButtonExchanger.Get()) button->SetInteractable(affordable);
}

void ExchangerContentFiller::Exchange() {
  Engine& run = engine();
  PlayerInventory(run).Exchanger(_fromCurrency, _toCurrency);
  GameObject* parent = ParentAnimationCurrency.Get(scene());
  for (const Transaction& line : _toCurrency)
    LaunchCurrencyIcons(run, AnimationCurrencyTemplate, parent ? parent : &gameObject(), line, kIconsPerLine);
  UpgradeConfirmation();
}

}  // namespace gloop
