/*
 * Builds the cards of an upgrade shop and keeps its marker in step with what the player can pay.
 * Init makes the cards in list order, hands the finished list to the blocker and then works out
 * the marker. Later each card's OnTested leads back to UpdateMarker, which starts again from the
 * inventory and the lines' current prices.
 */
#include "game/progression/ShopFiller.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/progression/ContentFiller.h"
#include "game/progression/ProgressionContext.h"
#include "game/progression/PropertyChild.h"
#include "game/progression/UpgradeBlocker.h"
#include "game/resources/InventoryData.h"
#include "game/widgets/ScreenElements.h"

namespace gloop {

void ShopFiller::VisitFields(FieldVisitor& v) {
  v("UpgradeFields", UpgradeFields);
  v("MainCurrency", MainCurrency);
  v("ItemTemplate", ItemTemplate);
  v("ContentField", ContentField);
  v("Blocker", Blocker);
  v("AvailableUpgradeMarker", AvailableUpgradeMarker);
}

void ShopFiller::Init() {
  GameObject* parent = ContentField.Get(scene());
  if (!parent) parent = &gameObject();
  _cards.clear();
  for (auto& line : UpgradeFields) {
    if (!line) continue;
    GameObject* card = ItemTemplate.IsNull() ? nullptr : engine().Instantiate(ItemTemplate, parent);
    // Named after the line, so scripts and tests find a card by the line it sells.
    if (card)
      card->SetName("Card " + line->Id);
    else
      card = &scene().CreateObject("Card " + line->Id, parent);
    auto* filler = card->GetComponent<ContentFiller>();
    if (!filler) filler = card->AddComponent<ContentFiller>();
    // Set before the card's Init, so a call made during Init already arrives; the card is not in
    // _cards yet, and the UpdateMarker at the end of this method counts it.
    filler->OnTested = [this] { UpdateMarker(); };
    filler->Init(*line.Get(), MainCurrency);
    _cards.push_back(filler);
  }
  // The blocker finds cards by the Id of their line, so it has to run after the loop has filled
  // the list.
  if (UpgradeBlocker* blocker = Blocker.Get()) blocker->Init(_cards);
  UpdateMarker();
}

void ShopFiller::UpdateMarker() {
  InventoryData& inventory = PlayerInventory(engine());
  _upgradeAvailable = false;
  for (ContentFiller* card : _cards) {
    PropertyChild* line = card ? card->Line() : nullptr;
    if (!line) continue;
    bool covered = true;
    // Every part of the price must be covered; a currency that is not known fails the card without
    // the inventory being asked.
    for (const Transaction& t : line->GetNextLevelCost().CostByValues)
      covered = covered && IsKnownCurrency(t.Type) && inventory.CheckEnoughValue(t);
    if (covered) {
      _upgradeAvailable = true;
      break;
    }
  }
  ShowObject(scene(), AvailableUpgradeMarker, _upgradeAvailable);
}

}  // namespace gloop
