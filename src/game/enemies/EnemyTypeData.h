// One enemy kind's numbers as the remote configuration's "Enemies" document carries them.
#pragma once

#include <string>

#include "game/enemies/EnemyNumbers.h"

namespace gloop {

class EnemySO;

struct EnemyTypeData : EnemyNumbers {
  std::string Key;

  EnemyTypeData() = default;
  // The kind's current numbers.
  explicit EnemyTypeData(const EnemySO& kind);

  void VisitFields(FieldVisitor& v) {
    v("Key", Key);
    EnemyNumbers::VisitFields(v);
  }
};

}  // namespace gloop
