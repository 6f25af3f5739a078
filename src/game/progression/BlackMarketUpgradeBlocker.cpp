/*
 * Builds the market list from the evolution's current stage. Init and each OnEvolution event lead
 * to FillItems, which retires the old children, creates the evolution item and then one card per
 * usable line. The stage decides both which lines are locked and the level cap written into each
 * line asset.
 */
#include "game/progression/BlackMarketUpgradeBlocker.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/progression/BlackMarketContentFiller.h"
#include "game/progression/BlackMarketPropertyChild.h"
#include "game/progression/EvolutionUpgrade.h"
#include "game/progression/PlayerEvolution.h"

namespace gloop {

void BlackMarketUpgradeBlocker::VisitFields(FieldVisitor& v) {
  v("MainPurchasedShop", MainPurchasedShop);
  v("ItemTemplate", ItemTemplate);
  v("EvolutionItemPlace", EvolutionItemPlace);
  v("ContentField", ContentField);
  v("UpgradeFields", UpgradeFields);
  v("Evolution", Evolution);
  v("EvolutionDamage", EvolutionDamage);
  v("MaxLevel", MaxLevel);
}

// Remembers which evolution it subscribed to, so the calls from both Awake and Init leave one
// subscription, and a changed Evolution reference moves it.
void BlackMarketUpgradeBlocker::Follow() {
  PlayerEvolution* evolution = Evolution.Get();
  if (evolution == _followed) return;
  _followed = evolution;
  _onEvolution = evolution ? evolution->OnEvolution.Subscribe([this] { FillItems(); }) : Connection{};
}

void BlackMarketUpgradeBlocker::Init() {
  Follow();
  FillItems();
}

// Falls back to an empty named object when the template is unset or fails to instantiate; callers
// then add the component they need.
GameObject* BlackMarketUpgradeBlocker::Make(const TemplateRef& from, GameObject& parent, const std::string& name) {
  GameObject* object = from.IsNull() ? nullptr : engine().Instantiate(from, &parent);
  if (!object) return &scene().CreateObject(name, &parent);
  object->SetName(name);
  return object;
}

void BlackMarketUpgradeBlocker::FillItems() {
  PlayerEvolution* evolution = Evolution.Get();
  if (!evolution) {
    Log::Warning("The black market '" + gameObject().Path() + "' has no evolution to build its list from");
    return;
  }
  GameObject* content = ContentField.Get(scene());
  if (!content) content = &gameObject();

  // Clears every child of the content object, whatever it is, so nothing else should be kept under
  // it. The loop walks a copy, independent of changes to the child list.
  std::vector<GameObject*> old = content->Children();
  for (GameObject* child : old) {
    // Children queued by an earlier rebuild in the same frame are still listed and were already
    // retired.
    if (child->IsDestroyQueued()) continue;
    if (auto* card = child->GetComponent<BlackMarketContentFiller>()) card->Retire();
    if (auto* item = child->GetComponent<EvolutionUpgrade>()) item->Retire();
    scene().Destroy(*child);
  }
  // The old cards go at the end of this frame; nothing may reach them through the list after.
  _items.clear();

  // Runs before Level is read, since the stage drives everything below.
  evolution->Init(engine());
  int32_t stage = evolution->Level;
  GameObject* itemObject = Make(EvolutionItemPlace, *content, "Evolution");
  _evolutionItem = itemObject->GetComponent<EvolutionUpgrade>();
  if (!_evolutionItem) _evolutionItem = itemObject->AddComponent<EvolutionUpgrade>();
  _evolutionItem->Init(*evolution, EvolutionDamage.Get());

  for (const AssetRef<PropertyChild>& field : UpgradeFields) {
    auto* line = dynamic_cast<BlackMarketPropertyChild*>(field.Get());
    if (!line) {
      Log::Warning("The black market '" + gameObject().Path() + "' lists " +
                   (field ? "'" + field->Id + "', which is not a black-market line" : std::string("an empty line")));
      continue;
    }
    // At stage 2, a line requiring stage 3 is locked and capped at 20, while one requiring stage 2
    // is open and capped at 30.
    bool locked = stage < line->RequiredEvoLevel;
    // The cap is set before the card first shows the line, so its first buy test already knows it.
    line->MaxLevel = locked ? stage * kLevelsPerStage : stage * kLevelsPerStage + kLevelsPerStage;
    GameObject* cardObject = Make(ItemTemplate, *content, "Card " + line->Id);
    auto* card = cardObject->GetComponent<BlackMarketContentFiller>();
    if (!card) card = cardObject->AddComponent<BlackMarketContentFiller>();
    card->Init(*line, MainPurchasedShop);
    _items.push_back(card);
    if (locked)
      card->SetLocked(line->RequiredEvoLevel);
    else
      card->SetOpen();
    card->CountTowardEvolution(*evolution);
    // Shows the final state after locking or opening; on a locked card the buy test returns early,
    // so the button stays grey.
    card->SetMaxLvl();
  }
  MaxLevel = stage * kLevelsPerStage;
}

}  // namespace gloop
