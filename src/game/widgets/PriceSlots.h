// The price of a card in resource slots: the entry in the shop's main resource on the buy button,
// every other entry in an extra slot of its own, in price order. A price without an entry in the
// main resource puts its first entry on the button.
#pragma once

#include "engine/Fields.h"
#include "game/core/CurrencyType.h"
#include "game/core/Transaction.h"

namespace gloop {

class CurrencyHandler;
class Engine;

// Listed inside the card's own fields, so a card template names them beside its other elements.
struct PriceSlots {
  // Its own object on the buy button: switched off only for an empty price.
  Ref<CurrencyHandler> MainCurrencySlot;
  // Parent of the extra slots; slots are reused and switched off when a price needs fewer.
  ObjectRef CurrencySlots;
  // One extra slot; a bare object with a CurrencyHandler stands in without one.
  TemplateRef CurrencySlotTemplate;

  void VisitFields(FieldVisitor& v);

  // The first entry in `main` goes on the button; a second one in the same resource is an extra.
  void Show(Engine& engine, const Order& price, CurrencyType main);
};

}  // namespace gloop
