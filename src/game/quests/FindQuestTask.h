// A quest that makes its artefacts appear in the world and counts the ones the slime picks up.
#pragma once

#include <cstdint>

#include "game/quests/CountingQuestTask.h"

namespace gloop {

class FindQuestTask : public CountingQuestTask {
  GLOOP_ASSET(FindQuestTask)
 public:
  // The idKey of this quest's artefacts.
  int32_t key = 0;

  void VisitFields(FieldVisitor& v) override;

  void CheckIdKey(int32_t pickedKey);

 protected:
  Connection Subscribe() override;
  // Listens and raises BeginFindEvent, so every artefact of the quest shows again.
  void OnListening() override;
};

}  // namespace gloop
