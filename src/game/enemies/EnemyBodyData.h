// The points of an enemy's body the tentacles aim at, grab and pull by.
#pragma once

#include "engine/Fields.h"

namespace gloop {

struct EnemyBodyData {
  ObjectRef centerPoint;
  ObjectRef feetPoint;
  // Kept for the designers; nothing reads it.
  float height = 2.0f;

  void VisitFields(FieldVisitor& v) {
    v("centerPoint", centerPoint);
    v("feetPoint", feetPoint);
    v("height", height);
  }
};

}  // namespace gloop
