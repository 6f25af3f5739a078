/*
 * Rebuilds the window's content for the farm of a given backend. The old cards are released and
 * destroyed, then one template is copied for the rate card and again for the capacity card, each
 * fed with its own half of the farm's settings. Cards are remembered by component id, and Cards()
 * turns the ids back into pointers on demand. The panel is set up last, whether or not cards were
 * made.
 */
#include "game/income/PassiveIncomeInitializer.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/income/AfkFarmAbstractSO.h"
#include "game/income/DataClassForIncomeProperty.h"
#include "game/income/PassiveIncomeBackend.h"
#include "game/income/PassiveIncomeContentFiller.h"
#include "game/income/PassiveIncomePanelHandler.h"

namespace gloop {

void PassiveIncomeInitializer::VisitFields(FieldVisitor& v) {
  v("_cardTemplate", _cardTemplate);
  v("_cardsParent", _cardsParent);
  v("_panelHandler", _panelHandler);
}

// Ids that no longer resolve, or whose card is destroyed, are skipped, so the result may be
// shorter than _cards and is never padded with null.
std::vector<PassiveIncomeContentFiller*> PassiveIncomeInitializer::Cards() const {
  std::vector<PassiveIncomeContentFiller*> cards;
  for (ComponentId id : _cards)
    if (auto* card = dynamic_cast<PassiveIncomeContentFiller*>(scene().Resolve(id)); card && !card->IsDestroyed())
      cards.push_back(card);
  return cards;
}

void PassiveIncomeInitializer::Initialize(PassiveIncomeBackend& backend) {
  // The old cards go at the end of the frame; until then they must not follow the farm or the
  // inventory any more.
  for (PassiveIncomeContentFiller* card : Cards()) {
    card->Release();
    scene().Destroy(card->gameObject());
  }
  _cards.clear();

  AfkFarmAbstractSO* farm = backend.Farm();
  // Level 0 is asked for whatever level the farm has reached: these prices only tell the main
  // resource, while the price on the card comes from its data.
  std::vector<Transaction> tickPrice = farm ? farm->GetUpgradeCostTick(0) : std::vector<Transaction>{};
  std::vector<Transaction> amountPrice = farm ? farm->GetUpgradeCostMaxAmount(0) : std::vector<Transaction>{};
  if (!farm || tickPrice.empty() || amountPrice.empty()) {
    Log::Warning(gameObject().Path() + " PassiveIncomeInitializer: the farm " +
                 (farm ? "'" + farm->Id() + "' has no level-0 price" : std::string("is missing")) + "; no cards");
  } else {
    // The order matters to callers of Cards(), which returns the rate card first.
    for (bool isTick : {true, false}) {
      auto data = std::make_unique<DataClassForIncomeProperty>(engine());
      data->isTick = isTick;
      // The card writes its bought level under this key, and the backend reads the rate level from
      // the same StoreKeyForTicks.
      data->StoreKey = isTick ? farm->StoreKeyForTicks : farm->StoreKeyForMaxAmount;
      data->LocalizedName = isTick ? farm->LocalizedNameForTicks : farm->LocalizedNameForMaxAmount;
      data->LocalizedDescription = isTick ? farm->LocalizedDescriptionForTicks : farm->LocalizedDescriptionForMaxAmount;
      data->BackGroundUpgradeIcon = isTick ? farm->TickUpgradeIcon : farm->MaxAmountUpgradeIcon;
      // The first entry of the level-0 price names the main resource; front() is valid because
      // empty prices were turned away above.
      data->MainPurchased = (isTick ? tickPrice : amountPrice).front().Type;
      data->MaxLevel = farm->MaxLevel;
      data->Init(*farm);
      GameObject* object = engine().Instantiate(_cardTemplate, _cardsParent.Get(scene()));
      auto* card = object ? object->GetComponentInChildren<PassiveIncomeContentFiller>(true) : nullptr;
      if (!card) {
        Log::Warning(gameObject().Path() + " PassiveIncomeInitializer: the card template '" + _cardTemplate.path +
                     "' has no PassiveIncomeContentFiller");
        // Without its component the copy would stay under the parent as a card nobody fills or
        // removes.
        if (object) scene().Destroy(*object);
        continue;
      }
      card->Initialize(std::move(data));
      _cards.push_back(card->Id());
    }
  }
  if (PassiveIncomePanelHandler* panel = _panelHandler.Get()) panel->Initialize(backend);
}

}  // namespace gloop
