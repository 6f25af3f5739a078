// A quest that counts claimed quest rewards. It listens from the scene's start whatever its state, so
// a scan quest counts claims made before it was taken too.
#pragma once

#include "game/quests/CountingQuestTask.h"

namespace gloop {

class ScanQuestTask : public CountingQuestTask {
  GLOOP_ASSET(ScanQuestTask)
 public:
  // Taking it keeps the one subscription it has: each claim counts once.
  void SubscriptionEvent() override;

  void CheckIdKey() { CountOne(); }

 protected:
  Connection Subscribe() override;
};

}  // namespace gloop
