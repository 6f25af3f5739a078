/*
 * Subscribes to level-ups and opens the matching doors from the handler. The door list comes from
 * the registry, or from a scene search when the registry has none.
 */
#include "game/world/LevelUpDoorOpener.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/core/GameManager.h"
#include "game/progression/PlayerExperience.h"
#include "game/world/Door.h"
#include "game/world/DoorController.h"

namespace gloop {

void LevelUpDoorOpener::Start() {
  if (auto& experience = GameManager::Registry(engine()).ExperienceSystem)
    _onLevelUp = experience->OnLevelUp.Subscribe([this] { OpenDoorsOfLevel(); });
}

void LevelUpDoorOpener::OpenDoorsOfLevel() {
  GameRegistry& registry = GameManager::Registry(engine());
  auto* doors = dynamic_cast<DoorController*>(registry.DoorController.Get());
  if (!doors) doors = scene().FindComponent<DoorController>(true);
  if (!doors || !registry.ExperienceSystem) return;
  // The level is read after the level-up, and doors already open are skipped so that they are not
  // announced again.
  for (Door* door : doors->GetDoorsByLvl(registry.ExperienceSystem->Level()))
    if (door->GetIsClosed()) door->Open();
}

}  // namespace gloop
