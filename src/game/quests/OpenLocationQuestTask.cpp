#include "game/quests/OpenLocationQuestTask.h"

#include "engine/Engine.h"
#include "game/quests/QuestEvents.h"

namespace gloop {

void OpenLocationQuestTask::VisitFields(FieldVisitor& v) {
  BasicQuestSO::VisitFields(v);
  v("key", key);
}

void OpenLocationQuestTask::Listen() {
  if (_listening.Connected()) return;
  _listening = Events().OpenLocationEvent.Subscribe([this](int32_t keyRoom) { CheckIdKey(keyRoom); });
}

void OpenLocationQuestTask::SubscriptionEvent() {
  if (!Bound("SubscriptionEvent") || state != QuestState::Active) return;
  Listen();
}

void OpenLocationQuestTask::TakeQuestTask() {
  BasicQuestSO::TakeQuestTask();
  if (_engine) Listen();
}

void OpenLocationQuestTask::CompleteTask() {
  BasicQuestSO::CompleteTask();
  _listening.Reset();
}

void OpenLocationQuestTask::CancelTask() {
  BasicQuestSO::CancelTask();
  _listening.Reset();
}

void OpenLocationQuestTask::CheckIdKey(int32_t keyRoom) {
  if (keyRoom != key) return;
  AddOne();
  if (amount == aim) CompleteTask();
  CompletingQuest();
  SaveAll();
}

}  // namespace gloop
