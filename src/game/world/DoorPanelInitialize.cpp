/*
 * Fills a paid door's panel once from the door's own data and then keeps it up to date through
 * events. Init stores the door, writes the texts, adds the price entries and subscribes to the buy
 * button and to inventory changes. A press goes back to the door's PayForDoor, while an inventory
 * change only re-evaluates whether the button can be pressed. The door itself later switches the
 * panel between offer and countdown.
 */
#include "game/world/DoorPanelInitialize.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/localization/Localizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/FormattedString.h"
#include "game/core/GameManager.h"
#include "game/resources/CurrencyHandler.h"
#include "game/resources/InventoryData.h"
#include "game/widgets/ScreenElements.h"
#include "game/world/PaidDoor.h"

namespace gloop {

void DoorPanelInitialize::VisitFields(FieldVisitor& v) {
  v("LevelText", LevelText);
  v("DescriptionText", DescriptionText);
  v("BuyButton", BuyButton);
  v("CurrencyTemplate", CurrencyTemplate);
  v("ParentForCurrencys", ParentForCurrencys);
  v("TimerCaption", TimerCaption);
  v("SecondsText", SecondsText);
}

void DoorPanelInitialize::Start() {
  // Init may run before this Start, and Start may come only when the panel is first shown. Without
  // the flag, that first showing would be hidden again.
  if (!_initialised) gameObject().SetActive(false);
}

void DoorPanelInitialize::OnDestroy() {
  // Both handlers capture this, so they are dropped before the component goes.
  _pressed.Reset();
  _inventoryChanged.Reset();
}

void DoorPanelInitialize::Init(PaidDoor& door) {
  _initialised = true;
  _door = RefTo(&door);
  auto fill = [&](const Ref<Text>& text, LocalizedString value, std::string argument) {
    // An empty entry keeps whatever text the panel was authored with. The string is taken by
    // value, so setting its argument leaves the door's own copy unchanged.
    if (value.entry.empty()) return;
    value.arguments = {std::move(argument)};
    SetText(text, engine().Localization().Get(value));
  };
  fill(LevelText, door._descriptionLvl, std::to_string(door._lvl));
  fill(DescriptionText, door._description, PlainNumberText(door._workTime));
  if (GameObject* parent = ParentForCurrencys.Get(scene()))
    for (const Transaction& entry : door.cost)
      if (GameObject* slot = engine().Instantiate(CurrencyTemplate, parent))
        if (auto* handler = slot->GetComponent<CurrencyHandler>()) handler->Init(entry);
  if (Button* button = BuyButton.Get())
    _pressed = button->OnClick.Subscribe([this] {
      if (PaidDoor* paid = _door.Get()) paid->PayForDoor();
    });
  if (InventoryData* inventory = GameManager::Registry(engine()).PlayerInventoryData.get())
    _inventoryChanged = inventory->ChangerCurrencyEvent.Subscribe([this] { OpenConfirmation(); });
  // The event reports only later changes, so the button's first state is set here. This needs
  // _door, which Init stored at its start.
  OpenConfirmation();
  gameObject().SetActive(false);
}

// An empty price passes even without an inventory, while a price with entries then fails. The
// door's level is not tested here; PayForDoor checks it on the press.
bool DoorPanelInitialize::CheckEnoughCurrencys() const {
  PaidDoor* door = _door.Get();
  InventoryData* inventory = GameManager::Registry(engine()).PlayerInventoryData.get();
  if (!door) return false;
  for (const Transaction& entry : door->cost)
    if (!inventory || !inventory->CheckEnoughValue(entry)) return false;
  return true;
}

void DoorPanelInitialize::OpenConfirmation() {
  if (!_door.Get()) return;
  if (Button* button = BuyButton.Get()) button->SetInteractable(CheckEnoughCurrencys());
}

void DoorPanelInitialize::ShowOffer(bool offer) {
  ShowObjectOf(LevelText.Get(), offer);
  ShowObjectOf(DescriptionText.Get(), offer);
  ShowObjectOf(BuyButton.Get(), offer);
  ShowObject(scene(), ParentForCurrencys, offer);
  ShowObject(scene(), TimerCaption, !offer);
  ShowObjectOf(SecondsText.Get(), !offer);
}

void DoorPanelInitialize::ActivateTimer() { ShowOffer(false); }
void DoorPanelInitialize::DiactivateTimer() { ShowOffer(true); }

void DoorPanelInitialize::UpdateTimer(int seconds) { SetText(SecondsText, std::to_string(seconds)); }

}  // namespace gloop
