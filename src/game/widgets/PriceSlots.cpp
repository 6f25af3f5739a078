/*
 * Spreads a price over currency slots: one line goes to the main slot, the rest to slots under a
 * shared parent. Slots are reused between calls, added when too few and hidden when too many.
 */
#include "game/widgets/PriceSlots.h"

#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/resources/CurrencyHandler.h"

namespace gloop {

namespace {

std::vector<CurrencyHandler*> SlotsUnder(GameObject& parent) {
  std::vector<CurrencyHandler*> slots;
  for (GameObject* child : parent.Children())
    if (!child->IsDestroyQueued())
      if (auto* slot = child->GetComponent<CurrencyHandler>()) slots.push_back(slot);
  return slots;
}

CurrencyHandler* NewSlot(Engine& engine, const TemplateRef& slotTemplate, GameObject& parent) {
  GameObject* object = slotTemplate.IsNull() ? nullptr : engine.Instantiate(slotTemplate, &parent);
  if (!object) object = &engine.GetScene().CreateObject("CurrencySlot", &parent);
  auto* slot = object->GetComponent<CurrencyHandler>();
  // Both a template lacking the component and a bare object end up with one.
  return slot ? slot : object->AddComponent<CurrencyHandler>();
}

}  // namespace

void PriceSlots::VisitFields(FieldVisitor& v) {
  v("MainCurrencySlot", MainCurrencySlot);
  v("CurrencySlots", CurrencySlots);
  v("CurrencySlotTemplate", CurrencySlotTemplate);
}

void PriceSlots::Show(Engine& engine, const Order& price, CurrencyType main) {
  std::optional<Transaction> onButton;
  std::vector<Transaction> extras;
  for (const Transaction& t : price.CostByValues) {
    // Only the first line in the main resource goes on the button; a second one of that type joins
    // the extras.
    if (!onButton && t.Type == main)
      onButton = t;
    else
      extras.push_back(t);
  }
  // A line priced without the shop's main resource (a black-market line paid in another DNA) still
  // shows its price on the button, not beside an empty one.
  if (!onButton && !extras.empty()) {
    onButton = extras.front();
    // Removed so that the line moved to the button is not shown twice.
    extras.erase(extras.begin());
  }
  if (CurrencyHandler* slot = MainCurrencySlot.Get()) {
    // An empty price hides the main slot.
    slot->gameObject().SetActive(onButton.has_value());
    if (onButton) slot->Init(*onButton);
  }
  GameObject* parent = CurrencySlots.Get(engine.GetScene());
  if (!parent) return;
  std::vector<CurrencyHandler*> slots = SlotsUnder(*parent);
  while (slots.size() < extras.size()) slots.push_back(NewSlot(engine, CurrencySlotTemplate, *parent));
  // Runs over all slots, not just the extras, so leftovers get hidden: after a price with two
  // extras, one with none switches both off.
  for (size_t i = 0; i < slots.size(); ++i) {
    slots[i]->gameObject().SetActive(i < extras.size());
    if (i < extras.size()) slots[i]->Init(extras[i]);
  }
}

}  // namespace gloop
