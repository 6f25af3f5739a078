// One link of a creature's health chain: sees every hit and heal before it lands, in attachment order.
#pragma once

namespace gloop {

class EntityHealth;
class GameObject;

class IEntityHealthModifier {
 public:
  virtual ~IEntityHealthModifier() = default;
  // The owning health hands itself over once; a modifier subscribes to its events here.
  virtual void Init(EntityHealth& parrent) = 0;
  // Returns the damage to pass on to the next link. `sender` may be null (no known attacker).
  virtual float ProcessDamage(float inDamage, GameObject* sender) = 0;
  virtual float ProcessHeal(float healAmount) = 0;
};

}  // namespace gloop
