/*
 * Mirrors the player's cargo in the HUD. Cargo events lead to UpdateCargo or ClearCargo, which
 * renew the copied resource lines, the brain slot and SliderTarget; TextRefresh then writes the
 * numbers and decides on the warning, while Update moves the bar toward the target frame by frame.
 * Capacity upgrades change only the maximum, so they call TextRefresh alone.
 */
#include "game/ui/HandlerInventory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/player/SlimePlayerController.h"
#include "game/progression/PlayerProperty.h"
#include "game/progression/PropertyChild.h"
#include "game/resources/Cargo.h"
#include "game/resources/CurrencyHandler.h"

namespace gloop {

void HandlerInventory::VisitFields(FieldVisitor& v) {
  v("CurrencyTemplate", CurrencyTemplate);
  v("ResourcesParent", ResourcesParent);
  v("BackWordSlider", BackWordSlider);
  v("CargoText", CargoText);
  v("SliderCargo", SliderCargo);
  v("PercentEnableBackWord", PercentEnableBackWord);
}
namespace {

Cargo& PlayerCargo(Engine& engine) { return *GameManager::Registry(engine).PlayerCargo; }

// The capacity as the panel writes it: the whole number below it, never negative or endless.
int64_t WholeCapacity(float capacity) {
  // NaN and infinity count as no capacity, as do zero and negatives; 7.9 becomes 7.
  if (!std::isfinite(capacity) || capacity <= 0.0f) return 0;
  // Converting a float beyond the range of int64_t, about 9.22e18, is undefined, so large values
  // stop short of it.
  if (capacity >= 9.0e18f) return int64_t(9.0e18);
  return int64_t(capacity);
}

}  // namespace

void HandlerInventory::Awake() {
  Cargo& cargo = PlayerCargo(engine());
  _changed = cargo.ChangerCargoEvent.Subscribe([this] { UpdateCargo(); });
  _removed = cargo.RemoveCargoEvent.Subscribe([this] { ClearCargo(); });
}

void HandlerInventory::OnDestroy() {
  _changed.Reset();
  _removed.Reset();
  _capacityUpgrades.clear();
}

void HandlerInventory::Start() {
  // A capacity upgrade changes the maximum the panel shows.
  auto* slime = dynamic_cast<SlimePlayerController*>(GameManager::Registry(engine()).SlimePlayerController.Get());
  // Without a slime or its cargo property there is nothing to listen to; the panel then follows
  // the cargo events alone.
  PlayerProperty* capacity = slime ? slime->PlayerData.Cargo.Get() : nullptr;
  if (!capacity) return;
  for (const AssetRef<PropertyChild>& line : capacity->UpgradeableParts)
    if (PropertyChild* child = line.Get()) _capacityUpgrades.push_back(child->OnValueChanged.Subscribe([this] { TextRefresh(); }));
}

// Old slots are removed before LoadSlots, which would otherwise find the existing brain slot and
// update it instead of making a new one.
void HandlerInventory::Initialize() {
  TextRefresh();
  _transactionsCurrencys = PlayerCargo(engine()).ListCurrencies();
  RemoveSlots();
  LoadSlots();
}

// Keeps at most one brain slot. An existing slot is updated in place and falls to 0 when the cargo
// has no brain line; a new one is made only when there is such a line.
void HandlerInventory::LoadSlots() {
  Cargo& cargo = PlayerCargo(engine());
  // Capacity() is the current load here, the first number of the "(load/maximum)" text; the limit
  // comes from MaxLoad().
  SliderTarget = float(cargo.Capacity());
  // Only the brains are shown; the other lines ride along unseen.
  auto brain = std::find_if(_transactionsCurrencys.begin(), _transactionsCurrencys.end(),
                            [](const Transaction& t) { return t.Type == CurrencyType::Brain; });
  auto slot = std::find_if(InventoryCurrencys.begin(), InventoryCurrencys.end(),
                           [](CurrencyHandler* h) { return h->Shown().Type == CurrencyType::Brain; });
  if (slot != InventoryCurrencys.end()) {
    (*slot)->UpdateCurrencyValue({CurrencyType::Brain, brain == _transactionsCurrencys.end() ? 0 : brain->Value});
    return;
  }
  if (brain == _transactionsCurrencys.end()) return;
  GameObject* parent = ResourcesParent.Get(scene());
  if (!parent) parent = &gameObject();
  GameObject* made = CurrencyTemplate.IsNull() ? nullptr : engine().Instantiate(CurrencyTemplate, parent);
  if (!made) made = &scene().CreateObject("Currency", parent);
  auto* handler = made->GetComponent<CurrencyHandler>();
  if (!handler) handler = made->AddComponent<CurrencyHandler>();
  handler->Init(*brain);
  InventoryCurrencys.push_back(handler);
}

// The target and the copied lines are renewed first, because LoadSlots reads the lines and
// TextRefresh judges the warning by the target.
void HandlerInventory::UpdateCargo() {
  SliderTarget = float(PlayerCargo(engine()).Capacity());
  _transactionsCurrencys = PlayerCargo(engine()).ListCurrencies();
  LoadSlots();
  TextRefresh();
}

// The list is emptied along with the objects, so LoadSlots never searches through handlers of
// destroyed slots.
void HandlerInventory::RemoveSlots() {
  for (CurrencyHandler* slot : InventoryCurrencys) scene().Destroy(slot->gameObject());
  InventoryCurrencys.clear();
}

// The target drops to 0 before TextRefresh, which therefore turns the warning off; the bar itself
// still glides down in Update.
void HandlerInventory::ClearCargo() {
  SliderTarget = 0.0f;
  RemoveSlots();
  _transactionsCurrencys.clear();
  TextRefresh();
}

void HandlerInventory::TextRefresh() {
  Cargo& cargo = PlayerCargo(engine());
  int64_t maximum = WholeCapacity(cargo.MaxLoad());
  if (Text* text = CargoText.Get()) text->SetText("(" + std::to_string(cargo.Capacity()) + "/" + std::to_string(maximum) + ")");
  Slider* bar = SliderCargo.Get();
  if (bar) bar->SetMaxValue(float(maximum));
  // The warning compares the target, not the gliding bar, so it does not wait for the animation.
  // With a maximum of 100 and the default 95 percent, a load of 95 shows it and 94 does not.
  float barMax = bar ? bar->MaxValue() : float(maximum);
  // An empty capacity never divides: the warning shows only when there is something to fill.
  bool nearlyFull = barMax > 0.0f && SliderTarget / barMax * 100.0f >= float(PercentEnableBackWord);
  if (GameObject* warning = BackWordSlider.Get(scene())) warning->SetActive(nearlyFull);
}

void HandlerInventory::Update() {
  Slider* bar = SliderCargo.Get();
  if (!bar) return;
  // The clamp keeps the step between none and the whole remaining distance, so a long frame cannot
  // carry the bar past its target.
  float dt = std::clamp(engine().Time().DeltaTime(), 0.0f, 1.0f);
  // Each frame covers a share dt of what remains: from 0 toward 100 at dt 0.02 the bar reaches 2,
  // then 3.96, slowing as it nears the target.
  bar->SetValue(bar->Value() + (SliderTarget - bar->Value()) * dt);
}

}  // namespace gloop
