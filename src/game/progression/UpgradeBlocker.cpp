/*
 * Matches each rule's lines to the shop's cards and opens or locks those cards by the level of the
 * gating line. Init collects the cards and applies the lock once, then repeats it whenever the
 * gating line raises OnValueChanged.
 */
#include "game/progression/UpgradeBlocker.h"

#include <algorithm>

#include "engine/Log.h"
#include "game/progression/ContentFiller.h"
#include "game/progression/PropertyChild.h"

namespace gloop {

void ItemAccesable::Init(const std::vector<ContentFiller*>& cards) {
  for (const auto& item : ItemsToUnlock) {
    if (!item) continue;
    auto card = std::find_if(cards.begin(), cards.end(),
                             [&](ContentFiller* c) { return c && c->Line() && c->Line()->Id == item->Id; });
    if (card == cards.end())
      Log::Error(item->Id + " doenot exist");
    else
      LockedCards.push_back(*card);
  }
  LockItems();
  // The callback holds this rule's address, so Settings must not be resized once Init has run.
  if (DeniedProperty) _onDeniedBought = DeniedProperty->OnValueChanged.Subscribe([this] { LockItems(); });
}

void ItemAccesable::LockItems() {
  // Level 0 keeps the cards locked and level 1 opens them; a rule without a gating line stays
  // locked.
  bool open = DeniedProperty && DeniedProperty->GetLevel() != 0;
  for (ContentFiller* card : LockedCards) {
    bool listed = std::any_of(ItemsToUnlock.begin(), ItemsToUnlock.end(),
                              [&](const auto& item) { return item && card->Line() && item->Id == card->Line()->Id; });
    if (!listed) continue;
    card->SetCanOpen(open);
  }
}

void MinionsUpgradeBlocker::Init(const std::vector<ContentFiller*>& cards) {
  for (ItemAccesable& rule : Settings) rule.Init(cards);
}

}  // namespace gloop
