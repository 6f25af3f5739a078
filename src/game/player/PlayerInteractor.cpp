/*
 * Passes trigger contacts on to the IInteract found on the collider's object; an object without
 * the "Interactor" tag or without that component is ignored.
 */
#include "game/player/PlayerInteractor.h"

#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/player/IInteract.h"

namespace gloop {

void PlayerInteractor::Touch(Collider& other, bool open) {
  GameObject& object = other.gameObject();
  if (!object.CompareTag("Interactor")) return;
  IInteract* target = object.GetComponent<IInteract>();
  if (!target) return;
  if (open)
    target->Open();
  else
    target->Close();
}

}  // namespace gloop
