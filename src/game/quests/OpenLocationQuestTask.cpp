/*
 * Counts an opened location when its key equals the quest's own; the base listening behaviour is
 * enough, so OnListening is not overridden.
 */
#include "game/quests/OpenLocationQuestTask.h"

#include "engine/Engine.h"
#include "game/quests/QuestEvents.h"

namespace gloop {

void OpenLocationQuestTask::VisitFields(FieldVisitor& v) {
  CountingQuestTask::VisitFields(v);
  v("key", key);
}

Connection OpenLocationQuestTask::Subscribe() {
  return Events().OpenLocationEvent.Subscribe([this](int32_t keyRoom) { CheckIdKey(keyRoom); });
}

void OpenLocationQuestTask::CheckIdKey(int32_t keyRoom) {
  if (keyRoom == key) CountOne();
}

}  // namespace gloop
