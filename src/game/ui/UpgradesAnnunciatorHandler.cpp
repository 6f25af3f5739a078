/*
 * Ties a pulse to the marker's enabled state: enabling starts it, disabling stops it and restores
 * the scale. Shaking is separate and runs only when ActivateShake is called.
 */
#include "game/ui/UpgradesAnnunciatorHandler.h"

#include "game/ui/YoYoUIAnimation.h"
#include "game/widgets/ShakeObjectAnimation.h"

namespace gloop {

void UpgradesAnnunciatorHandler::VisitFields(FieldVisitor& v) {
  v("_yoYoUIAnimation", _yoYoUIAnimation);
  v("_shakeObjectAnimations", _shakeObjectAnimations);
}

void UpgradesAnnunciatorHandler::OnEnable() {
  if (YoYoUIAnimation* pulse = _yoYoUIAnimation.Get()) pulse->PlayYoYoEffect();
}

void UpgradesAnnunciatorHandler::OnDisable() {
  // Clears the running flag too; otherwise the next OnEnable would start nothing.
  if (YoYoUIAnimation* pulse = _yoYoUIAnimation.Get()) pulse->SetDefaultStateSequence();
}

void UpgradesAnnunciatorHandler::ActivateShake() {
  for (const Ref<ShakeObjectAnimation>& element : _shakeObjectAnimations)
    if (ShakeObjectAnimation* shake = element.Get()) shake->Init();
}

}  // namespace gloop
