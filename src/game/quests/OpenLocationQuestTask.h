// A quest that completes when the level-up show opens the door of one location.
#pragma once

#include <cstdint>

#include "engine/Event.h"
#include "game/quests/BasicQuestSO.h"

namespace gloop {

class OpenLocationQuestTask : public BasicQuestSO {
  GLOOP_ASSET(OpenLocationQuestTask)
 public:
  // The keyRoom of the door to open.
  int32_t key = 0;

  void VisitFields(FieldVisitor& v) override;

  void SubscriptionEvent() override;
  void TakeQuestTask() override;
  void CompleteTask() override;
  void CancelTask() override;

  void CheckIdKey(int32_t keyRoom);
  bool Listening() const { return _listening.Connected(); }

 private:
  void Listen();

  Connection _listening;
};

}  // namespace gloop
