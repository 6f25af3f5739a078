/*
 * Turns each entry of the exchange table on the same object into a card under the content object.
 * Initialize throws away the earlier cards, makes new ones in table order and passes each its two
 * lists through the card's filler. Without a table the list is simply left empty.
 */
#include "game/ui/ExchangerInitializer.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/ExchangerContentFiller.h"
#include "game/ui/ExchangerInfoHandler.h"

namespace gloop {

void ExchangerInitializer::VisitFields(FieldVisitor& v) {
  v("ContentObject", ContentObject);
  v("ExchangerItemTemplate", ExchangerItemTemplate);
  v("scrollRect", scrollRect);
}

void ExchangerInitializer::Initialize() {
  Scene& s = scene();
  GameObject* content = ContentObject.Get(s);
  if (!content) content = &gameObject();
  for (GameObject* child : content->Children()) s.Destroy(*child);
  // These pointers belong to the cards just destroyed, so they must go before new ones are added.
  _exchangersItem.clear();
  auto* table = gameObject().GetComponent<ExchangerInfoHandler>();
  if (table) {
    int n = 0;
    for (const ExchangeUIFilling& entry : table->exchangeUIFilling) {
      GameObject* card = ExchangerItemTemplate.IsNull() ? nullptr : engine().Instantiate(ExchangerItemTemplate, content);
      if (!card) {
        // With no template, or one that yields nothing, a bare object stands in, and the filler is
        // added below, so every entry still gets a card. The first is named "Exchange 0", the
        // second "Exchange 1".
        card = &s.CreateObject("Exchange", content);
        card->AddComponent<RectTransform>();
      }
      // Scripts and tests reach each card by its place in the table.
      card->SetName("Exchange " + std::to_string(n++));
      auto* filler = card->GetComponent<ExchangerContentFiller>();
      if (!filler) filler = card->AddComponent<ExchangerContentFiller>();
      _exchangersItem.push_back(filler);
      filler->Init(entry.FromCurrency, entry.ToCurrency);
    }
  }
  if (ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

}  // namespace gloop
