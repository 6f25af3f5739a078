// One enemy a room spawner places: its kind, its spawn point and its patrol route.
#pragma once

#include <vector>

#include "engine/Fields.h"
#include "game/enemies/EnemySO.h"

namespace gloop {

struct FlyingEnemy {
  AssetRef<EnemySO> Entity;
  // At least one point.
  std::vector<ObjectRef> points;
  ObjectRef spawnPoint;

  void VisitFields(FieldVisitor& v) {
    v("Entity", Entity);
    v("points", points);
    v("spawnPoint", spawnPoint);
  }
};

}  // namespace gloop
