/*
 * Ties the spiral to an enemy's health: Init subscribes to damage and healing, and both lead to
 * OnHealthChange, which writes the remaining share into the material. The animator is switched
 * separately through ToggleAnimator.
 */
#include "game/enemies/AISpiralController.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render_model/Animator.h"
#include "engine/render_model/Renderer.h"
#include "game/enemies/AIController.h"
#include "engine/Handle.h"
#include "game/health/EntityHealth.h"

namespace gloop {

void AISpiralController::VisitFields(FieldVisitor& v) {
  v("spiralAnimator", spiralAnimator);
  v("spiralMaterial", spiralMaterial);
}

void AISpiralController::Awake() {
  // An unwired spiral uses what sits on its own object.
  if (!spiralAnimator) spiralAnimator = RefTo(gameObject().GetComponentInChildren<Animator>(true));
  if (!spiralMaterial) spiralMaterial = RefTo(gameObject().GetComponentInChildren<Renderer>(true));
}

void AISpiralController::Init(AIController& controller) {
  healthSystem = RefTo(controller.Health());
  EntityHealth* health = healthSystem.Get();
  // Without health or its event system the spiral stays unsubscribed and the material keeps its
  // value.
  if (!health || !health->EventSystem()) return;
  // The reported amount is ignored, because OnHealthChange reads the current health itself.
  _onDamaged = health->EventSystem()->OnDamaged.Subscribe([this](float, GameObject*) { OnHealthChange(); });
  _onHealed = health->EventSystem()->OnHealed.Subscribe([this](float) { OnHealthChange(); });
}

void AISpiralController::OnHealthChange() {
  EntityHealth* health = healthSystem.Get();
  Renderer* renderer = spiralMaterial.Get();
  if (!health || !renderer) return;
  if (Material* material = renderer->material()) {
    // 30 of 120 gives 0.25, while 0 of 0 gives NaN, which the finite check below turns into 0.
    float share = health->getHealth() / health->getMaxHealth();
    // An enemy without maximum health has no share to show.
    material->SetFloat("_Disolve", std::isfinite(share) ? share : 0.0f);
  }
}

void AISpiralController::ToggleAnimator(bool state) {
  if (Animator* animator = spiralAnimator.Get()) animator->SetEnabled(state);
}

}  // namespace gloop
