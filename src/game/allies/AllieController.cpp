#include "game/allies/AllieController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/player/tentacles/IAllieMovement.h"
#include "engine/Handle.h"
#include "game/world/Room.h"

namespace gloop {

void AllieController::VisitFields(FieldVisitor& v) {
  v("Damage", Damage);
  v("CurrentRoom", CurrentRoom);
}

void AllieController::Start() {
  _allieMovement = RefTo(gameObject().GetComponent<IAllieMovement>());
  if (IAllieMovement* movement = _allieMovement.Get())
    movement->Init(*this);
  else
    Log::Warning("Ally " + gameObject().Path() + " has no movement; it will stand still");
}

void AllieController::Update() {
  // Walking decisions need not be made every frame; every fifth keeps many allies cheap.
  if (i >= 5) {
    i = 0;
    if (IAllieMovement* movement = _allieMovement.Get()) movement->Move();
  }
  i += 1;
}

}  // namespace gloop
