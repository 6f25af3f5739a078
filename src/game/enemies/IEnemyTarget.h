// What an enemy needs of the player's slime: where it is, whether it can be hurt, and its health.
#pragma once

#include <glm/vec3.hpp>

namespace gloop {

class EntityHealth;

// The slime's controller implements it; enemies hold it through a component reference, so the
// implementation must be a component.
class IEnemyTarget {
 public:
  virtual ~IEnemyTarget() = default;
  virtual glm::vec3 TargetPosition() const = 0;
  // The health controller's current health; attacks pause while it is not above 0.
  virtual float CurrentHealth() const = 0;
  virtual bool IsImmortal() const = 0;
  // What an attack hits; null while the slime has no health component.
  virtual EntityHealth* TargetHealth() const = 0;
};

}  // namespace gloop
