// The events of one creature's health: what was applied, and whether it died by the slime.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "game/health/IEntityHealthModifier.h"

namespace gloop {

class EntityHealthEventSystem : public Component, public IEntityHealthModifier {
  GLOOP_COMPONENT(EntityHealthEventSystem)
 public:
  // Damage after every modifier, and the object that dealt it (may be null).
  Event<float, GameObject*> OnDamaged;
  // Heal actually applied; 0 for a full restore.
  Event<float> OnHealed;
  // isPlayer: the slime caused the death.
  Event<bool> OnDead;

  // Public because a tentacle that finishes eating raises the death itself.
  void triggerOnDamage(float damage, GameObject* sender) { OnDamaged.Raise(damage, sender); }
  void triggerOnHeal(float heal) { OnHealed.Raise(heal); }
  void triggerOnDeath(bool isPlayer) { OnDead.Raise(isPlayer); }

  void Init(EntityHealth& parrent) override { _parrent = &parrent; }
  float ProcessDamage(float inDamage, GameObject*) override { return inDamage; }
  float ProcessHeal(float healAmount) override { return healAmount; }

  EntityHealth* Parent() const { return _parrent; }

 private:
  friend class EntityHealth;
  // Same scene object as this component, so it lives exactly as long.
  EntityHealth* _parrent = nullptr;
};

}  // namespace gloop
