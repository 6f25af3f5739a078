// The spiral over an enemy: dissolves with the enemy's health and animates while a tentacle targets it.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"

namespace gloop {

class AIController;
class Animator;
class EntityHealth;
class Renderer;

class AISpiralController : public Component {
  GLOOP_COMPONENT(AISpiralController)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;

  // Follows the enemy's health from now on.
  void Init(AIController& controller);
  // "_Disolve" = health / maximum health.
  void OnHealthChange();
  void ToggleAnimator(bool state);

  Ref<Animator> spiralAnimator;
  Ref<Renderer> spiralMaterial;

 private:
  Ref<EntityHealth> healthSystem;
  Connection _onDamaged, _onHealed;
};

}  // namespace gloop
