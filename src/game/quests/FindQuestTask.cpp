#include "game/quests/FindQuestTask.h"

#include "engine/Engine.h"
#include "game/quests/QuestEvents.h"

namespace gloop {

void FindQuestTask::VisitFields(FieldVisitor& v) {
  BasicQuestSO::VisitFields(v);
  v("key", key);
}

void FindQuestTask::Listen() {
  if (_listening.Connected()) return;
  _listening = Events().PickUpItemEvent.Subscribe([this](int32_t picked) { CheckIdKey(picked); });
}

void FindQuestTask::SubscriptionEvent() {
  if (!Bound("SubscriptionEvent") || state != QuestState::Active) return;
  Listen();
  Events().BeginFindEvent.Raise(key);
}

void FindQuestTask::TakeQuestTask() {
  BasicQuestSO::TakeQuestTask();
  if (!_engine) return;
  Events().BeginFindEvent.Raise(key);
  Listen();
}

void FindQuestTask::CompleteTask() {
  BasicQuestSO::CompleteTask();
  _listening.Reset();
}

void FindQuestTask::CancelTask() {
  BasicQuestSO::CancelTask();
  _listening.Reset();
}

void FindQuestTask::CheckIdKey(int32_t pickedKey) {
  if (pickedKey != key) return;
  AddOne();
  if (amount == aim) CompleteTask();
  CompletingQuest();
  SaveAll();
}

}  // namespace gloop
