// Removes the whole creature from the scene when it dies (creatures that are not pooled).
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "game/health/IEntityHealthModifier.h"

namespace gloop {

class EntityHealthModifier_OnDieForLoot : public Component, public IEntityHealthModifier {
  GLOOP_COMPONENT(EntityHealthModifier_OnDieForLoot)
 public:
  void Init(EntityHealth& parrent) override;
  float ProcessDamage(float inDamage, GameObject*) override { return inDamage; }
  float ProcessHeal(float healAmount) override { return healAmount; }
  void Die(bool isPlayer);

 private:
  EntityHealth* _parrent = nullptr;
  Connection _onDead;
};

}  // namespace gloop
