/*
 * Alternates between picking a random point in the rectangle and walking to it; walkPointSet tells
 * which of the two the next Move does.
 */
#include "game/enemies/AIPatruleInZone.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "game/enemies/AIController.h"
#include "game/enemies/EnemyMotion.h"

namespace gloop {

void AIPatruleInZone::Init(AIController& parrent) {
  _parrent = &parrent;
  if (IEnemySpawner* spawner = parrent.Spawner()) sidesCoords = spawner->GetSidesInfo();
}

void AIPatruleInZone::Move() {
  if (!_parrent) return;
  Transform& self = _parrent->transform();
  if (walkPointSet) {
    self.SetPosition(MoveTowards(self.Position(), walkPoint, _parrent->Speed * _parrent->StepSeconds() * 2.0f));
    self.LookAt(walkPoint);
  } else {
    Random& random = engine().GetRandom();
    float x = random.Range(sidesCoords.x.first, sidesCoords.x.second);
    float z = random.Range(sidesCoords.z.first, sidesCoords.z.second);
    // Taking the enemy's own height keeps the walk level.
    walkPoint = {x, self.Position().y, z};
    walkPointSet = true;
  }
  // This also runs right after a pick, so a point within 1 unit is dropped and another is drawn on
  // the next call.
  if (glm::distance(self.Position(), walkPoint) <= 1.0f) walkPointSet = false;
}

}  // namespace gloop
