// Route patrol of a room's flying enemies: flies from marker to marker in a loop at the enemy's speed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "game/enemies/IAIPatrolMovement.h"

namespace gloop {

class AIFlyingPatrule : public Component, public IAIPatrolMovement {
  GLOOP_COMPONENT(AIFlyingPatrule)
 public:
  void VisitFields(FieldVisitor& v) override { v("points", points); }
  void Init(AIController& parrent) override { _parrent = &parrent; }
  void Move() override;

  // Replaced by the room spawner with its entry's route.
  std::vector<ObjectRef> points;
  int32_t currentStep = 0;

 private:
  AIController* _parrent = nullptr;  // on the same object, so it lives exactly as long
};

}  // namespace gloop
