/*
 * Turns the cargo's contents into a list of losses when the screen is shown, and hands over to the
 * health controller when the player respawns. The button subscription is made on enable and
 * dropped on disable.
 */
#include "game/player/DeadScreen.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/CurrencyType.h"
#include "game/core/GameManager.h"
#include "game/player/SlimeHealthController.h"
#include "game/resources/Cargo.h"

namespace gloop {

void DeadScreen::VisitFields(FieldVisitor& v) {
  v("slimeHealthController", slimeHealthController);
  v("CurrencyDeadTemplate", CurrencyDeadTemplate);
  v("ParentCurrencyEntries", ParentCurrencyEntries);
  v("respawnButton", respawnButton);
  // Written out for dumps only, so loading fields never sets the list.
  if (v.Dumping()) v("_transactionsCurrencys", _transactionsCurrencys);
}

void DeadScreen::OnEnable() {
  if (Button* button = respawnButton.Get()) _onRespawn = button->OnClick.Subscribe([this] { RespawnPlayer(); });
}

void DeadScreen::Init() {
  gameObject().SetActive(true);
  Engine& run = engine();
  GameObject* parent = ParentCurrencyEntries.Get(scene());
  if (parent) {
    // Taken out of the list first: destruction waits for the frame's end, and a second death in the
    // same frame must not find the old entries still there.
    std::vector<GameObject*> old = parent->Children();
    // Walks a copy, because detaching an entry changes the parent's own child list.
    for (GameObject* entry : old) {
      entry->SetParent(nullptr, false);
      scene().Destroy(*entry);
    }
  }
  Cargo& cargo = *GameManager::Registry(run).PlayerCargo;
  // Must precede RemoveCargo, which would leave nothing to list.
  _transactionsCurrencys = cargo.ListCurrencies();
  cargo.RemoveCargo();
  // Checked only after the cargo is emptied, so a screen without a parent or template still takes
  // the loss and records it.
  if (!parent || CurrencyDeadTemplate.IsNull()) return;
  for (const Transaction& lost : _transactionsCurrencys)
    if (GameObject* entry = run.Instantiate(CurrencyDeadTemplate, parent)) entry->SetName(std::string(CurrencyName(lost.Type)));
}

void DeadScreen::RespawnPlayer() {
  gameObject().SetActive(false);
  if (SlimeHealthController* health = slimeHealthController.Get()) health->Respawn();
}

}  // namespace gloop
