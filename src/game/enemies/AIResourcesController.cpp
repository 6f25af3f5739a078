/*
 * Adds the creature's own Transactions to the player's inventory when its health reports a death.
 */
#include "game/enemies/AIResourcesController.h"

#include "engine/Engine.h"
#include "game/core/GameManager.h"
#include "game/health/EntityHealth.h"
#include "game/resources/InventoryData.h"

namespace gloop {

void AIResourcesController::Init(EntityHealth& parrent) {
  _parrent = &parrent;
  // Without an event system nothing is subscribed, so the death pays no extra loot.
  if (EntityHealthEventSystem* events = parrent.EventSystem())
    _onDead = events->OnDead.Subscribe([this](bool isPlayer) { OnDie(isPlayer); });
}

void AIResourcesController::OnDie(bool) {
  GameManager::Registry(engine()).PlayerInventoryData->Add(Transactions, 0.0f, 0.0f, 0.0f);
}

}  // namespace gloop
