// Health of the slime and of every enemy: lethal and non-lethal damage and heals through the
// creature's modifier chain, announced by its EntityHealthEventSystem.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/health/EntityHealthEventSystem.h"

namespace gloop {

class IAIResourcesController;
class IEntityHealthModifier;

class EntityHealth : public Component {
  GLOOP_COMPONENT(EntityHealth)
 public:
  float MaxHealth = 100.0f;
  // Lethal damage clamps it to 0; non-lethal damage may drive it below 0.
  float Health = 100.0f;

  void VisitFields(FieldVisitor& v) override;

  // Wires the event component (added when missing), the resources-on-death component and the
  // modifier chain in attachment order, then fills both values with `maxHealth`.
  void Init(float maxHealth);
  // Lethal: may raise OnDead. The damage event of a call always comes before its death event.
  void processDamageToHealth(float Damage, GameObject* sender);
  // Non-lethal (tentacles): never raises OnDead, does nothing once health is at or below 0.
  void decreaseHealth(float Damage, GameObject* sender);
  // Heal capped at the maximum; no death check, so a heal brings a dead slime back.
  void processIncreaseToHealth(float value);
  // Full restore without the chain; reports 0 healed.
  void RegenerateHealth();

  float getHealth() const { return Health; }
  float getMaxHealth() const { return MaxHealth; }
  void SetMaxHealth(float value) { MaxHealth = value; }

  // Null before Init or once the event component was removed.
  EntityHealthEventSystem* EventSystem() const { return _entityHealthEventSystem.Get(); }
  IAIResourcesController* ResourcesController() const;
  size_t ModifierCount() const { return _healthModifiers.size(); }

  // Listeners reach the events through this field.
  Ref<EntityHealthEventSystem> _entityHealthEventSystem;

 private:
  // A modifier is a component on this object; the id tells when one was removed since Init.
  struct ModifierLink {
    ComponentId id;
    IEntityHealthModifier* modifier;
  };
  float RunDamageChain(float damage, GameObject* sender) const;
  float RunHealChain(float heal) const;

  std::vector<ModifierLink> _healthModifiers;
  ComponentId _aiResourcesControllerId;
  IAIResourcesController* _aiResourcesController = nullptr;
};

}  // namespace gloop
