// One enemy kind: the template spawners copy and the numbers its enemies take at Init.
#pragma once

#include <string>

#include "engine/Assets.h"
#include "game/enemies/EnemyNumbers.h"

namespace gloop {

struct EnemyTypeData;

class EnemySO : public Asset, public EnemyNumbers {
  GLOOP_ASSET(EnemySO)
 public:
  // Carries an AIController.
  TemplateRef EnemyTemplate;
  // Names the kind in save keys, quests and remote overrides.
  std::string Key;

  void VisitFields(FieldVisitor& v) override;

  void Init() {}
  // The remote record's numbers, flags and yield replace this kind's; Key and EnemyTemplate stay.
  void SetNewScales(const EnemyTypeData& data);
};

}  // namespace gloop
