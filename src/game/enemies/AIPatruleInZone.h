// Zone patrol: walks to random points of the zone spawner's rectangle at twice the enemy's speed.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "game/enemies/IAIPatrolMovement.h"
#include "game/enemies/IEnemySpawner.h"

namespace gloop {

class AIPatruleInZone : public Component, public IAIPatrolMovement {
  GLOOP_COMPONENT(AIPatruleInZone)
 public:
  // Reads the rectangle from the enemy's spawner once.
  void Init(AIController& parrent) override;
  void Move() override;

  const Sides& SidesCoords() const { return sidesCoords; }
  bool WalkPointSet() const { return walkPointSet; }
  const glm::vec3& WalkPoint() const { return walkPoint; }

 private:
  AIController* _parrent = nullptr;  // on the same object, so it lives exactly as long
  Sides sidesCoords;
  glm::vec3 walkPoint{0.0f};
  bool walkPointSet = false;
};

}  // namespace gloop
