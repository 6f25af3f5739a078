/*
 * Copies the player's position onto this object; while there is no player the point stays where it
 * is.
 */
#include "game/camera/CameraTarget.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/core/GameManager.h"

namespace gloop {

void CameraTarget::Update() { SnapToPlayer(); }

void CameraTarget::SnapToPlayer() {
  if (GameObject* slime = GameManager::Registry(engine()).PlayerReference.Get(scene()))
    transform().SetPosition(slime->transform().Position());
}

}  // namespace gloop
