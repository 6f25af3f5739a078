// A quest that completes when the level-up show opens the door of one location.
#pragma once

#include <cstdint>

#include "game/quests/CountingQuestTask.h"

namespace gloop {

class OpenLocationQuestTask : public CountingQuestTask {
  GLOOP_ASSET(OpenLocationQuestTask)
 public:
  // The keyRoom of the door to open.
  int32_t key = 0;

  void VisitFields(FieldVisitor& v) override;

  void CheckIdKey(int32_t keyRoom);

 protected:
  Connection Subscribe() override;
};

}  // namespace gloop
