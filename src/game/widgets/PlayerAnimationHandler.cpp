/*
 * Forwards a window's opening and closing to its list of shake animations: Init on opening,
 * SetDefaultState on closing. Empty references are skipped, and elements start in list order
 * without waiting for one another.
 */
#include "game/widgets/PlayerAnimationHandler.h"

#include "game/widgets/ShakeObjectAnimation.h"

namespace gloop {

void PlayerAnimationHandler::VisitFields(FieldVisitor& v) {
  v("_shakeObjectAnimations", _shakeObjectAnimations);
}

void PlayerAnimationHandler::ActivateWindow() {
  for (const Ref<ShakeObjectAnimation>& element : _shakeObjectAnimations)
    if (ShakeObjectAnimation* shake = element.Get()) shake->Init();
}

void PlayerAnimationHandler::DisableWindow() {
  for (const Ref<ShakeObjectAnimation>& element : _shakeObjectAnimations)
    if (ShakeObjectAnimation* shake = element.Get()) shake->SetDefaultState();
}

}  // namespace gloop
