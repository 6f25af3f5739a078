/*
 * Counts picked-up items whose key equals the quest's own, and announces that key whenever it
 * starts listening.
 */
#include "game/quests/FindQuestTask.h"

#include "engine/Engine.h"
#include "game/quests/QuestEvents.h"

namespace gloop {

void FindQuestTask::VisitFields(FieldVisitor& v) {
  CountingQuestTask::VisitFields(v);
  v("key", key);
}

Connection FindQuestTask::Subscribe() {
  return Events().PickUpItemEvent.Subscribe([this](int32_t picked) { CheckIdKey(picked); });
}

void FindQuestTask::OnListening() {
  // Listening comes first, so a pickup raised in answer to the announcement already counts.
  Listen();
  Events().BeginFindEvent.Raise(key);
}

void FindQuestTask::CheckIdKey(int32_t pickedKey) {
  if (pickedKey == key) CountOne();
}

}  // namespace gloop
