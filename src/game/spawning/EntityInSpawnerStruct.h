// What a zone spawner is authored with: its kinds with their chances, and its spawn points.
#pragma once

#include <cstdint>

#include "engine/Fields.h"
#include "game/enemies/EnemySO.h"

namespace gloop {

struct EntityInSpawnerStruct {
  AssetRef<EnemySO> EntityTemplate;
  // Relative chance of the kind.
  int32_t Weight = 1;

  void VisitFields(FieldVisitor& v) {
    v("EntityTemplate", EntityTemplate);
    v("Weight", Weight, InRange(1, 1e6));
  }
};

// Authored with the zone but not where its enemies appear: they appear at random points of the zone.
struct SpawnPoint {
  ObjectRef Point;
  ObjectRef StartUsualMovePoint;

  void VisitFields(FieldVisitor& v) {
    v("Point", Point);
    v("StartUsualMovePoint", StartUsualMovePoint);
  }
};

}  // namespace gloop
