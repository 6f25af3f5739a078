/*
 * Ties the counter to the claim event: each raise of ScanCurrentQuestEvent calls CheckIdKey, which
 * counts one.
 */
#include "game/quests/ScanQuestTask.h"

#include "engine/Engine.h"
#include "game/quests/QuestEvents.h"

namespace gloop {

Connection ScanQuestTask::Subscribe() {
  return Events().ScanCurrentQuestEvent.Subscribe([this] { CheckIdKey(); });
}

void ScanQuestTask::SubscriptionEvent() {
  if (Bound("SubscriptionEvent")) Listen();
}

}  // namespace gloop
