// A quest that counts claimed quest rewards. It listens from the scene's start whatever its state, so
// a scan quest counts claims made before it was taken too.
#pragma once

#include "engine/Event.h"
#include "game/quests/BasicQuestSO.h"

namespace gloop {

class ScanQuestTask : public BasicQuestSO {
  GLOOP_ASSET(ScanQuestTask)
 public:
  void SubscriptionEvent() override;
  // Taking it keeps the one subscription it has: each claim counts once.
  void TakeQuestTask() override;
  void CompleteTask() override;
  void CancelTask() override;

  void CheckIdKey();
  bool Listening() const { return _listening.Connected(); }

 private:
  void Listen();

  Connection _listening;
};

}  // namespace gloop
