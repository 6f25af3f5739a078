// A quest that makes its artefacts appear in the world and counts the ones the slime picks up.
#pragma once

#include <cstdint>

#include "engine/Event.h"
#include "game/quests/BasicQuestSO.h"

namespace gloop {

class FindQuestTask : public BasicQuestSO {
  GLOOP_ASSET(FindQuestTask)
 public:
  // The idKey of this quest's artefacts.
  int32_t key = 0;

  void VisitFields(FieldVisitor& v) override;

  // When active: listens and raises BeginFindEvent, so every artefact of the quest shows again.
  void SubscriptionEvent() override;
  void TakeQuestTask() override;
  void CompleteTask() override;
  void CancelTask() override;

  void CheckIdKey(int32_t pickedKey);
  bool Listening() const { return _listening.Connected(); }

 private:
  void Listen();

  Connection _listening;
};

}  // namespace gloop
